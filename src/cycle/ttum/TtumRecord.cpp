#include "cycle/ttum/TtumRecord.h"

#include <algorithm>

#include "common/Dates.h"

#include "common/Text.h"
#include "common/Windows1252.h"
#include "text/Trim.h"

namespace tavrine::cycle::ttum {
namespace {

constexpr std::size_t kAccountWidth = 16;
constexpr std::size_t kSolIdWidth = 8;
constexpr std::size_t kAmountWidth = 17;

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The value as ANSI codes, cut to the field's width, from the field's first column; a character
// the code page lacks becomes '?'. Nearly every value is ASCII, which is copied as it stands.
void putLeft(std::string& record, std::size_t& at, std::string_view value, std::size_t width) {
    if (isAscii(value)) {
        const std::size_t n = std::min(value.size(), width);
        record.replace(at, n, value.data(), n);
    } else {
        std::size_t column = at;
        for (const char32_t c : decodeUtf8(value)) {
            if (column == at + width) break;
            const auto code = windows1252Code(c);
            record[column++] = code ? static_cast<char>(*code) : '?';
        }
    }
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

void writeTtumRecord(std::string& record, const TtumEntry& entry) {
    record.assign(kRecordWidth, ' ');
    std::size_t at = 0;
    putLeft(record, at, text::trimmedOf(entry.account, text::kBlank), kAccountWidth);
    putLeft(record, at, kCurrency, kCurrency.size());
    putLeft(record, at, text::trimmedOf(entry.solId, text::kBlank), kSolIdWidth);
    record[at++] = entry.flag;
    putRight(record, at, ttumAmount(entry.amount), kAmountWidth);
    putLeft(record, at, entry.narration, kNarrationWidth);
}

std::string ttumRecord(const TtumEntry& entry) {
    std::string record;
    writeTtumRecord(record, entry);
    return record;
}

}  // namespace tavrine::cycle::ttum
