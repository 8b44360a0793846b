/*
 * Writes a BIFF8 workbook. addRow encodes each row at once into the current sheet's cell records,
 * and text goes through the shared string table, whose index is stored in a LABELSST record. At
 * save, workbookStream builds the globals substream: BOF, formatting, one BOUNDSHEET per sheet
 * with a zero placeholder offset, the SST, and EOF. It then appends each worksheet substream,
 * patching that sheet's BOUNDSHEET offset with where it starts. addSheet must come before addRow,
 * and rows always go to the last sheet added. save wraps the stream in a compound file and writes
 * it to a ".part" file before renaming it over the target.
 */
#include "xls/WorkbookWriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "text/AsciiCase.h"
#include "xls/BiffGlobals.h"
#include "xls/BiffRecord.h"
#include "xls/CompoundFile.h"
#include "xls/LittleEndian.h"
#include "xls/Utf16.h"

namespace tavrine::xls {

namespace {

constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;

// The limit is counted in UTF-16 units, so a character outside the Basic Multilingual Plane counts
// as two.
constexpr std::size_t kMaxSheetName = 31;
// Excel allows 32,767 characters, but FreeXL cannot read a text that spans more than two
// records; 8,000 characters always fit in two.
constexpr std::size_t kMaxText = 8000;
// Whole numbers in this range fit in an RK value's 30-bit integer form.
constexpr std::int64_t kRkLimit = std::int64_t{1} << 29;

void appendCellStart(std::string& body, std::uint16_t row, std::uint16_t column) {
    appendU16(body, row);
    appendU16(body, column);
    appendU16(body, kCellFormat);
}

}  // namespace

void WorkbookWriter::addSheet(std::string_view name) {
    std::u16string units = utf16FromUtf8(name);
    if (units.empty() || units.size() > kMaxSheetName || units.find_first_of(u":\\/?*[]") != std::u16string::npos)
        throw std::invalid_argument("a worksheet name needs 1 to 31 characters and none of : \\ / ? * [ ]: " +
                                    std::string(name));
    // A name that equals an earlier sheet's name ignoring letter case is refused, so "Data" after
    // "DATA" throws.
    if (std::ranges::any_of(sheets_, [&](const SheetData& s) { return text::equalsNoCase(s.name, units); }))
        throw std::invalid_argument("the workbook already has a worksheet named " + std::string(name));
    sheets_.push_back(SheetData{std::move(units)});
}

void WorkbookWriter::addRow(const std::vector<Cell>& cells) {
    if (sheets_.empty()) throw std::invalid_argument("a row needs a worksheet: add one first");
    SheetData& sheet = sheets_.back();
    // `rows` counts every row added, including rows with no written cell. The row index used below
    // is its value before the increment, 0 to 65,535, which fits in 16 bits.
    if (sheet.rows >= kMaxRows) throw std::invalid_argument("a worksheet holds at most 65,536 rows");
    if (cells.size() > kMaxColumns) throw std::invalid_argument("a worksheet holds at most 256 columns");
    // Every check runs before any record or shared string is written, so a refused row leaves the
    // sheet and the string table unchanged.
    for (const Cell& cell : cells)
        if (kindOf(cell) == CellKind::Text && utf16FromUtf8(std::get<std::string>(cell)).size() > kMaxText)
            throw std::invalid_argument("a cell of this writer holds at most 8,000 characters");
    const auto row = static_cast<std::uint16_t>(sheet.rows);
    std::string body;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const Cell& cell = cells[c];
        // FreeXL refuses a workbook holding an empty shared string: an empty text is an empty cell.
        if (kindOf(cell) == CellKind::Empty || cell == Cell{std::string()}) continue;
        const auto column = static_cast<std::uint16_t>(c);
        body.clear();
        appendCellStart(body, row, column);
        switch (kindOf(cell)) {
            case CellKind::Empty: break;
            case CellKind::Text: {
                appendU32(body, strings_.add(std::get<std::string>(cell)));
                appendRecord(sheet.cells, kLabelSst, body);
                break;
            }
            case CellKind::Integer: {
                const std::int64_t value = std::get<std::int64_t>(cell);
                // RK integer form: the value is shifted left by two and bit 1 is set to mark an
                // integer, with bit 0 clear for "not divided by 100". For example, 5 becomes 0x16,
                // and -1 becomes 0xFFFFFFFE. The range from -2^29 up to 2^29 is exactly what the
                // 30 bits hold.
                if (value >= -kRkLimit && value < kRkLimit) {
                    appendU32(body, (static_cast<std::uint32_t>(value) << 2) | 0x2);
                    appendRecord(sheet.cells, kRk, body);
                } else {
                    // Larger integers become a NUMBER record holding a double; magnitudes beyond
                    // 2^53 round to the nearest double.
                    appendDouble(body, static_cast<double>(value));
                    appendRecord(sheet.cells, kNumber, body);
                }
                break;
            }
            case CellKind::Double:
                appendDouble(body, std::get<double>(cell));
                appendRecord(sheet.cells, kNumber, body);
                break;
        }
        // The extent follows written cells only. For example, one cell at column 3 of the fifth
        // row added gives columns of at least 4 and a usedRows of 5.
        sheet.columns = std::max(sheet.columns, static_cast<std::uint16_t>(column + 1));
        sheet.usedRows = sheet.rows + 1;
    }
    ++sheet.rows;
}

std::string WorkbookWriter::workbookStream() const {
    // With no sheet added, one empty "Sheet1" is written, so the file still contains a worksheet.
    static const std::vector<SheetData> kDefaultSheets{SheetData{u"Sheet1"}};
    const std::vector<SheetData>& sheets = sheets_.empty() ? kDefaultSheets : sheets_;

    std::string stream;
    appendBof(stream, Substream::Globals);
    appendWorkbookFormatting(stream);
    std::vector<std::size_t> sheetOffsetAt;
    for (const SheetData& sheet : sheets) {
        std::string body;
        appendU32(body, 0);  // where the sheet's substream starts, filled in below
        appendU8(body, 0);   // visible
        appendU8(body, 0);   // worksheet
        appendShortString(body, sheet.name);
        // Each record's 4-byte header (type and length) comes before its body, so the placeholder
        // offset starts 4 bytes past the current end.
        sheetOffsetAt.push_back(stream.size() + 4);
        appendRecord(stream, kBoundSheet, body);
    }
    // The SST is written from the strings every addRow has already added, so all rows must be
    // added before the stream is built.
    strings_.appendRecords(stream);
    appendEof(stream);

    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const SheetData& sheet = sheets[i];
        // The current stream size is where this sheet's BOF starts, which is the offset its
        // BOUNDSHEET record must hold.
        putU32(stream, sheetOffsetAt[i], static_cast<std::uint32_t>(stream.size()));
        appendBof(stream, Substream::Worksheet);
        std::string body;
        // DIMENSIONS fields: first row 0, usedRows, first column 0, columns, then a reserved zero.
        appendU32(body, 0);
        appendU32(body, sheet.usedRows);  // one past the last row
        appendU16(body, 0);
        appendU16(body, sheet.columns);  // one past the last column
        appendU16(body, 0);
        appendRecord(stream, kDimensions, body);
        stream += sheet.cells;
        appendSheetWindow(stream, i == 0);
        appendEof(stream);
    }
    return stream;
}

void WorkbookWriter::save(const std::filesystem::path& file) const {
    // The whole file is built in memory before anything on disk is touched.
    const std::string bytes = compoundFile(u"Workbook", workbookStream());
    std::filesystem::path partial = file;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Closing before the check means a failure to open, write or flush all leave the stream
        // failed. The partial file is then removed, and the target is never touched.
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("Cannot write the workbook \"" + file.string() + "\".");
        }
    }
    std::error_code error;
    // std::filesystem::rename replaces an existing target, so `file` changes only after the
    // complete ".part" file exists.
    std::filesystem::rename(partial, file, error);
    if (error) {
        // The error code is reused only so that a failed removal does not throw over the error
        // reported below.
        std::filesystem::remove(partial, error);
        throw std::runtime_error("Cannot write the workbook \"" + file.string() + "\".");
    }
}

}  // namespace tavrine::xls
