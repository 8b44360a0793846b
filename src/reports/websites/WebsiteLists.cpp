#include "reports/websites/WebsiteLists.h"

#include <fstream>
#include <sstream>

#include "common/Dates.h"
#include "common/Text.h"
#include "text/Hex.h"
#include "xls/Workbook.h"
#include "xls/WorkbookError.h"

namespace tavrine::reports::websites {

namespace {

std::vector<std::string> splitAtCommas(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
        fields.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.emplace_back(line.substr(start));
    return fields;
}

// dd/mm/yyyy as mm/dd/yyyy; nothing when the text is no such day.
std::optional<std::string> monthFirstOf(const std::string& text) {
    if (text.size() != 10) return std::nullopt;
    const auto day = parseDayFirst(text);
    if (!day) return std::nullopt;
    return monthFirst(*day);
}

bool isGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : text::hexValue(text[i]) < 0) return false;
    }
    return true;
}

std::string lineRefused(std::size_t number, const std::string& why) {
    return "Line " + std::to_string(number) + " of the zAL file " + why + "; nothing was imported.";
}

ZalFto zalFto(const std::string& line, std::size_t number) {
    const std::vector<std::string> fields = splitAtCommas(line);
    if (fields.size() < 4)
        throw ListRefused(lineRefused(number, "has " + std::to_string(fields.size()) + " fields instead of at least 4"));
    ZalFto fto;
    const auto date = monthFirstOf(trimmed(fields[0]));
    if (!date) throw ListRefused(lineRefused(number, "has no date dd/mm/yyyy in its first field"));
    fto.date = *date;
    if (const std::string second = trimmed(fields[1]); !second.empty()) {
        fto.secondDate = monthFirstOf(second);
        if (!fto.secondDate) throw ListRefused(lineRefused(number, "has no date dd/mm/yyyy in its second field"));
    }
    fto.number = fields[2];
    fto.serial = trimmed(fields[3]);
    if (!isGuid(fto.serial)) throw ListRefused(lineRefused(number, "has no message serial (a GUID) in its fourth field"));
    return fto;
}

std::string rowRefused(std::size_t row, const std::string& why) {
    return "Row " + std::to_string(row) + " of the KOLVA workbook " + why + "; nothing was imported.";
}

// A numeric cell as an exact number; an empty cell is NULL.
std::optional<sql::Decimal> number(const xls::Cell& cell, std::size_t row, const char* column) {
    if (xls::kindOf(cell) == xls::CellKind::Empty) return std::nullopt;
    const std::string shown = trimmed(xls::displayText(cell));
    if (shown.empty()) return std::nullopt;
    const auto value = sql::Decimal::parse(shown);
    if (!value) throw ListRefused(rowRefused(row, std::string("has no number in its ") + column + " column"));
    return value;
}

}  // namespace

std::vector<ZalFto> readZalList(const std::filesystem::path& csv) {
    std::ifstream in(csv, std::ios::binary);
    if (!in) throw ListRefused("The zAL file " + csv.string() + " cannot be read; nothing was imported.");
    std::vector<ZalFto> list;
    std::string line;
    for (std::size_t index = 0; std::getline(in, line); ++index) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (index < kZalHeadingLines || line.empty()) continue;
        list.push_back(zalFto(line, index + 1));
    }
    return list;
}

std::vector<KolvaFto> readKolvaList(const std::filesystem::path& workbook) {
    xls::Sheet sheet;
    try {
        sheet = xls::readFirstSheet(workbook);
    } catch (const xls::WorkbookError& e) {
        throw ListRefused(std::string(e.what()) + "; nothing was imported.");
    }
    if (sheet.header.size() < 5)
        throw ListRefused("The first worksheet of " + workbook.filename().string() +
                          " lacks the five columns of the KOLVA list (serial number, FTO number, agency, number of "
                          "lines, amount); nothing was imported.");
    std::vector<KolvaFto> list;
    list.reserve(sheet.rows.size());
    // Worksheet row numbers as the person sees them: the heading is row 1, the skipped row 2.
    for (std::size_t i = 1; i < sheet.rows.size(); ++i) {
        const auto& cells = sheet.rows[i];
        const std::size_t row = i + 2;
        KolvaFto fto;
        fto.serialNumber = number(cells[0], row, "serial number");
        fto.number = "sign_" + trimmed(xls::displayText(cells[1])) + "_p2w.xml";
        fto.agency = xls::displayText(cells[2]);
        fto.lines = number(cells[3], row, "number of lines");
        fto.amount = number(cells[4], row, "amount");
        list.push_back(std::move(fto));
    }
    return list;
}

}  // namespace tavrine::reports::websites
