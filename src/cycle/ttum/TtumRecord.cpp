#include "cycle/ttum/TtumRecord.h"

#include <algorithm>

#include "common/Dates.h"

#include "common/Text.h"
#include "common/Windows1252.h"

namespace tavrine::cycle::ttum {
namespace {

constexpr std::size_t kAccountWidth = 16;
constexpr std::size_t kSolIdWidth = 8;
constexpr std::size_t kAmountWidth = 17;

// The text as ANSI codes; a character the code page lacks becomes '?'.
std::string ansi(std::string_view utf8) {
    std::string codes;
    for (const char32_t c : decodeUtf8(utf8)) {
        const auto code = windows1252Code(c);
        codes.push_back(code ? static_cast<char>(*code) : '?');
    }
    return codes;
}

void putLeft(std::string& record, std::size_t& at, std::string_view value, std::size_t width) {
    const std::string codes = ansi(value).substr(0, width);
    record.replace(at, codes.size(), codes);
    at += width;
}

void putRight(std::string& record, std::size_t& at, std::string_view value, std::size_t width) {
    if (value.size() > width) throw TtumFieldError("The amount " + std::string(value) + " does not fit the upload record");
    record.replace(at + width - value.size(), value.size(), value);
    at += width;
}

}  // namespace

std::string dateDigits(std::chrono::year_month_day day) {
    std::string digits = dayFirst(day);
    std::erase(digits, '/');
    return digits;
}

std::string ttumAmount(const sql::Decimal& amount) { return amount.toFixed(2); }

std::string creditNarration(std::string_view oldAccount, std::string_view referenceNo) {
    return firstCharacters(trimmed(oldAccount) + "-" + firstCharacters(referenceNo, 18), kNarrationWidth);
}

TtumEntry debitEntry(std::string_view headOfficeSolId, const sql::Decimal& total,
                     std::chrono::year_month_day extractionDate) {
    const std::string solId = trimmed(headOfficeSolId);
    return TtumEntry{
        .account = "0410" + solId,
        .solId = solId,
        .flag = 'D',
        .amount = total,
        .narration = "Kolva_for_" + dateDigits(extractionDate),
    };
}

std::string ttumRecord(const TtumEntry& entry) {
    std::string record(kRecordWidth, ' ');
    std::size_t at = 0;
    putLeft(record, at, trimmed(entry.account), kAccountWidth);
    putLeft(record, at, kCurrency, kCurrency.size());
    putLeft(record, at, trimmed(entry.solId), kSolIdWidth);
    record[at++] = entry.flag;
    putRight(record, at, ttumAmount(entry.amount), kAmountWidth);
    putLeft(record, at, entry.narration, kNarrationWidth);
    return record;
}

}  // namespace tavrine::cycle::ttum
