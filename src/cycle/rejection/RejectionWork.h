#pragma once
// Rejecting the staged lines of one core-banking account for an extraction date, without the
// window: the lookup that tells the operator what the number is, and the rejection itself.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/shell/StatementRunner.h"
#include "db/Status.h"

namespace tavrine::cycle::rejection {

inline const std::string kBlankNumber = "Tavrine Number should be blank...";
inline const std::string kAlreadyRejected = "This Tavrine Number Already Rejected...";
inline const std::string kNoSuchNumber = "Tavrine Number doesn't Exists...";
inline const std::string kNoReason = "No Reason selected...";
inline std::string rejectionRecorded(std::string_view number) {
    return "Reason for " + std::string(number) + " Updated sucessfully...";
}

// The reasons the window offers, in its order; the first is preselected.
inline constexpr std::array<std::string_view, 3> kReasons{db::remark::kInvalidAcNumber, db::remark::kAccountClosed,
                                                          db::remark::kAccountTrfOut};

struct Lookup {
    enum class Kind { Blank, AlreadyRejected, Missing, Found } kind = Kind::Blank;
    std::string oldAccount;  // of the first line found
    std::string amount;
};

Lookup lookUp(app::StatementRunner& sql, std::string_view number, std::chrono::year_month_day day);

// Rejects every line of `day` with that account number, whatever its state; the lines changed.
std::int64_t reject(app::StatementRunner& sql, std::string_view number, std::string_view reason,
                    std::chrono::year_month_day day);

}  // namespace tavrine::cycle::rejection
