#include "cycle/officemap/OfficeMapWork.h"

#include <algorithm>

#include "common/Text.h"
#include "cycle/officemap/OfficeMapStatements.h"

namespace tavrine::cycle::officemap {

std::vector<std::string> officesToMap(app::StatementRunner& sql, bool afterUpdate) {
    const app::Rows found = sql.rows(afterUpdate ? unmappedOfficesAfterUpdate() : unmappedOffices());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (const auto& row : found.rows) names.push_back(trimmed(row.at(0).toText()));
    return names;
}

std::optional<OfficeShown> findOffice(app::StatementRunner& sql, std::string_view officeName) {
    const app::Rows found = sql.rows(officeDetails(officeName));
    if (found.empty()) return std::nullopt;
    const auto& row = found.rows.front();
    return OfficeShown{row.at(found.column("pocode")).toText(), row.at(found.column("DBname")).toText(),
                       row.at(found.column("pocategory")).toText() == "H"};
}

std::optional<std::string> officeNameOf(app::StatementRunner& sql, std::string_view officeCode) {
    const app::Rows found = sql.rows(officeNameOfCode(trimmed(officeCode)));
    if (found.empty()) return std::nullopt;
    return trimmed(found.rows.front().at(0).toText());
}

std::optional<OfficeShown> officeLabels(app::StatementRunner& sql, std::string_view officeName) {
    const app::Rows found = sql.rows(officeCodeAndDatabase(officeName));
    if (found.empty()) return std::nullopt;
    return OfficeShown{found.rows.front().at(0).toText(), found.rows.front().at(1).toText()};
}

HeadOfficeState headOfficeState(app::StatementRunner& sql) {
    const app::Rows found = sql.rows(headOfficeStatus());
    if (found.empty()) return HeadOfficeState::Missing;
    return found.rows.front().at(0).isNull() ? HeadOfficeState::Unmapped : HeadOfficeState::Mapped;
}

bool headOfficeMapped(app::StatementRunner& sql) { return sql.hasRow(mappedHeadOffice()); }

SolIdProblem checkSolId(std::string_view typed) {
    const std::string solId = trimmed(typed);
    const bool digits = !solId.empty() && std::all_of(solId.begin(), solId.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return SolIdProblem::NotANumber;
    if (solId.size() != 8) return SolIdProblem::NotEightCharacters;
    return SolIdProblem::None;
}

void mapOffice(app::StatementRunner& sql, std::string_view officeCode, std::string_view solId) {
    sql.execute(setSolId(trimmed(officeCode), trimmed(solId)));
}

}  // namespace tavrine::cycle::officemap
