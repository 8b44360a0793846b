/*
 * Turns a worksheet, a list of names or an error into one byte message, and parses it back. A
 * message starts with an outcome byte ('S', 'N' or 'E') followed by little-endian fields in a
 * fixed order. The decoders must read fields in exactly the order the encoders write them.
 * WireReader walks the bytes with a cursor and checks the remaining length before every read, so
 * truncated input throws instead of overrunning. The error outcome is recognised by every decoder,
 * so any call can surface the child's WorkbookError.
 */
#include "xls/SheetWire.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

#include "xls/LittleEndian.h"

namespace tavrine::xls {

namespace {

constexpr char kSheet = 'S';
constexpr char kNames = 'N';
constexpr char kError = 'E';

// A string is a 4-byte length followed by the raw bytes, with no terminator; for example "ab"
// becomes 02 00 00 00 61 62.
void appendString(std::string& out, std::string_view text) {
    appendU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

void appendCell(std::string& out, const Cell& cell) {
    const CellKind kind = kindOf(cell);
    appendU8(out, static_cast<std::uint8_t>(kind));
    switch (kind) {
        case CellKind::Empty: break;
        case CellKind::Text: appendString(out, std::get<std::string>(cell)); break;
        // The 64-bit two's-complement pattern is stored as is, and cell() casts it back, so -1
        // travels as eight FF bytes and returns as -1.
        case CellKind::Integer: appendU64(out, static_cast<std::uint64_t>(std::get<std::int64_t>(cell))); break;
        case CellKind::Double: appendDouble(out, std::get<double>(cell)); break;
    }
}

class WireReader {
public:
    explicit WireReader(std::string_view bytes) : bytes_(bytes) {}

    // Assembles `size` bytes low byte first; for example, bytes 01 02 with size 2 give 0x0201,
    // which is 513.
    std::uint64_t number(std::size_t size) {
        need(size);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        at_ += size;
        return value;
    }
    std::size_t count() { return static_cast<std::size_t>(number(4)); }
    std::string string() {
        const std::size_t size = count();
        need(size);
        std::string text(bytes_.substr(at_, size));
        at_ += size;
        return text;
    }
    Cell cell() {
        // A kind byte matching none of the four kinds falls out of the switch to the throw below.
        switch (static_cast<CellKind>(number(1))) {
            case CellKind::Empty: return {};
            case CellKind::Text: return string();
            case CellKind::Integer: return static_cast<std::int64_t>(number(8));
            case CellKind::Double: return std::bit_cast<double>(number(8));
        }
        throw std::invalid_argument("unknown cell kind in a worksheet transfer");
    }
    // Checks the outcome byte; an error outcome is thrown as the WorkbookError it carries.
    void expect(char outcome) {
        const auto found = static_cast<char>(number(1));
        // The error outcome is tested before the expected one, so a decodeSheet or decodeNames
        // call rethrows the child's error with its reason and message.
        if (found == kError) {
            const auto reason = static_cast<WorkbookError::Reason>(number(1));
            throw WorkbookError(reason, string());
        }
        if (found != outcome) throw std::invalid_argument("unexpected worksheet transfer");
    }

private:
    void need(std::size_t size) const {
        // Subtracting the cursor from the size, instead of adding `size` to the cursor, cannot
        // wrap around even for a huge length read from bad bytes. The cursor never passes the end,
        // because it only advances after this check.
        if (bytes_.size() - at_ < size) throw std::invalid_argument("worksheet transfer cut short");
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::string encodeSheet(const Sheet& sheet) {
    std::string out(1, kSheet);
    appendString(out, sheet.name);
    appendU32(out, static_cast<std::uint32_t>(sheet.header.size()));
    for (const std::string& name : sheet.header) appendString(out, name);
    appendU32(out, static_cast<std::uint32_t>(sheet.rows.size()));
    for (const std::vector<Cell>& row : sheet.rows) {
        appendU32(out, static_cast<std::uint32_t>(row.size()));
        for (const Cell& cell : row) appendCell(out, cell);
    }
    return out;
}

std::string encodeNames(const std::vector<std::string>& names) {
    std::string out(1, kNames);
    appendU32(out, static_cast<std::uint32_t>(names.size()));
    for (const std::string& name : names) appendString(out, name);
    return out;
}

std::string encodeError(const WorkbookError& error) {
    std::string out(1, kError);
    appendU8(out, static_cast<std::uint8_t>(error.reason()));
    appendString(out, error.what());
    return out;
}

Sheet decodeSheet(std::string_view bytes) {
    WireReader in(bytes);
    in.expect(kSheet);
    Sheet sheet;
    sheet.name = in.string();
    // Each count read here sizes the vector, and its elements are then read in the order
    // encodeSheet wrote them.
    sheet.header.resize(in.count());
    for (std::string& name : sheet.header) name = in.string();
    sheet.rows.resize(in.count());
    for (std::vector<Cell>& row : sheet.rows) {
        // Every row carries its own width, so the decoder does not assume it matches the header.
        row.resize(in.count());
        for (Cell& cell : row) cell = in.cell();
    }
    return sheet;
}

std::vector<std::string> decodeNames(std::string_view bytes) {
    WireReader in(bytes);
    in.expect(kNames);
    std::vector<std::string> names(in.count());
    for (std::string& name : names) name = in.string();
    return names;
}

}  // namespace tavrine::xls
