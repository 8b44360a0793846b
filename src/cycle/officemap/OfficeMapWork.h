#pragma once
// The office mapping without controls: the offices left to map, what the window shows of one,
// whether the head office is mapped, and the SOL ID check.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/StatementRunner.h"

namespace tavrine::cycle::officemap {

inline const std::string kNothingToMap = "No Data available for Mapping...";
inline const std::string kHeadOfficeFirst = "First Map the HO and then map SOs...";
inline const std::string kNoHeadOffice = "No Head Office found in the office list; run the office refill first...";
inline const std::string kOnlyNumbers = "Only Number is allowed ...";
inline const std::string kEightCharacters = "SOL ID should be Eight Characters ...";
inline const std::string kUpdated = "Updated Sucessfully..";

// Names of the offices not mapped yet, trimmed, in the order the server returns them.
std::vector<std::string> officesToMap(app::StatementRunner& sql, bool afterUpdate);

struct OfficeShown {
    std::string code;
    std::string database;
    bool headOffice = false;
};

// The office chosen with Enter: its code, database and whether it is the head office.
std::optional<OfficeShown> findOffice(app::StatementRunner& sql, std::string_view officeName);
// The office shown when the SOL ID box is entered: code and database only.
std::optional<OfficeShown> officeLabels(app::StatementRunner& sql, std::string_view officeName);

// The name of the office with that code, trimmed; none when there is no such office.
std::optional<std::string> officeNameOf(app::StatementRunner& sql, std::string_view officeCode);

enum class HeadOfficeState { Missing, Unmapped, Mapped };
HeadOfficeState headOfficeState(app::StatementRunner& sql);
bool headOfficeMapped(app::StatementRunner& sql);

enum class SolIdProblem { None, NotANumber, NotEightCharacters };
// A SOL ID is digits only (blanks around them aside) and exactly 8 characters once trimmed.
SolIdProblem checkSolId(std::string_view typed);

void mapOffice(app::StatementRunner& sql, std::string_view officeCode, std::string_view solId);

}  // namespace tavrine::cycle::officemap
