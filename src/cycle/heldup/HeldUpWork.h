#pragma once
// The held-up FTO manual update without its window: the held-up list, the open lines of one
// FTO, and settling those lines by hand and closing the FTO.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/StatementRunner.h"

namespace tavrine::cycle::heldup {

inline const std::string kManualPaymentTitle = "FTO Manual Payment";
inline const std::string kNoFtoNumber = "FTO Number should not be blank...";
inline const std::string kNoReason = "Reason should not be blank...";
inline const std::string kNoProcessedDate = "Enter the correct Processed Date..";
inline const std::string kDateAfterToday = "Processed Date should not be greater than current date..";
inline const std::string kDateBeforeFto = "Processed Date should not be less than the FTO generate date..";
inline const std::string kConfirmUpdate = "After updating you can't able to modify. Update Now? ";
inline const std::string kConfirmTitle = "Update Manual Payment";
inline const std::string kNothingUpdated = "No Data is available for Updating....";
inline const std::string kNothingUpdatedTitle = "FTO Manual processing";
inline const std::string kUpdated =
    "Updated sucessfully. Run the zal communication and check in the zal website after two hours to know the FTO "
    "update status..";

// The reasons a line can be rejected with, in the order offered.
inline const std::vector<std::string> kReasons{"Invalid A/c", "Invalid POCODE", "DSC Mismatch", "Fund not Received"};

// The flag a settled line gets for its reason (empty: not rejected).
std::string flagForReason(std::string_view reason);

enum class ListMoment { Loading, AfterUpdate };
std::vector<std::string> heldUpFtos(app::StatementRunner& sql, ListMoment moment);

struct OpenLine {
    std::string account, amount, holder, transDate, reference, headOffice, subOffice;
};

struct OpenFto {
    std::string msgSerial;
    std::vector<OpenLine> lines;
    std::optional<std::chrono::year_month_day> firstTransDate;  // none when the first line's date is unreadable
};

// The open lines of the FTO of that number; none when no FTO of that number has an open line.
// Of several FTOs with one number, the first with an open line is taken.
std::optional<OpenFto> fetchOpenFto(app::StatementRunner& sql, std::string_view ftoNumber);

struct Settlement {
    std::string reference;
    std::string reason;  // empty: paid
};

// Settles the lines of FTO `msgSerial` processed on `day` and closes the FTO by hand, as one
// unit. Returns the lines settled.
std::int64_t settleFto(app::StatementRunner& sql, std::string_view msgSerial, const std::vector<Settlement>& lines,
                       std::chrono::year_month_day day, std::string_view operatorName);

}  // namespace tavrine::cycle::heldup
