#pragma once
// The upload record of the core banking system: one line of 986 characters, ANSI text, ended by
// CR LF. Credit records carry one payment line each; the debit record carries the file's total
// against the head office's account.
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sql/Value.h"

namespace tavrine::cycle::ttum {

inline constexpr std::size_t kRecordWidth = 986;
inline constexpr std::string_view kCurrency = "INR";
inline constexpr std::size_t kNarrationWidth = 30;

// A value that does not fit its field (an amount of more than 17 characters).
class TtumFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TtumEntry {
    std::string account;    // columns 1-16
    std::string solId;      // columns 20-27
    char flag = 'C';        // column 28: 'C' credit, 'D' debit
    sql::Decimal amount;    // columns 29-45, two decimals, right-aligned
    std::string narration;  // columns 46-75, cut to 30 characters
};

// The record's 986 characters in Windows-1252, without the line end.
std::string ttumRecord(const TtumEntry& entry);
// The same into `record`, whose storage a file's records share.
void writeTtumRecord(std::string& record, const TtumEntry& entry);

// "ddmmyyyy"
std::string dateDigits(std::chrono::year_month_day day);

// Two decimals always: 150 -> "150.00", 150.5 -> "150.50".
std::string ttumAmount(const sql::Decimal& amount);

// A credit line's narration: the old account, "-", the first 18 characters of the reference,
// cut to 30 characters.
std::string creditNarration(std::string_view oldAccount, std::string_view referenceNo);

// The debit line of a file: "0410" + the head office's SOL ID, narration "Kolva_for_ddmmyyyy".
TtumEntry debitEntry(std::string_view headOfficeSolId, const sql::Decimal& total,
                     std::chrono::year_month_day extractionDate);

}  // namespace tavrine::cycle::ttum
