#include "xls/BiffGlobals.h"

#include <initializer_list>

#include "xls/BiffRecord.h"
#include "xls/LittleEndian.h"

namespace tavrine::xls {

namespace {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kStyle = 0x0293;
constexpr std::uint16_t kWindow2 = 0x023E;

void appendFont(std::string& out) {
    std::string body;
    appendU16(body, 200);     // height in twentieths of a point: 10 pt
    appendU16(body, 0);       // not italic, not struck out
    appendU16(body, 0x7FFF);  // automatic colour
    appendU16(body, 400);     // normal weight
    appendU16(body, 0);       // no super- or subscript
    appendU8(body, 0);        // no underline
    appendU8(body, 0);        // font family
    appendU8(body, 0);        // character set
    appendU8(body, 0);
    appendShortString(body, u"Arial");
    appendRecord(out, kFont, body);
}

void appendXf(std::string& out, bool style) {
    std::string body;
    appendU16(body, 0);                         // font
    appendU16(body, 0);                         // number format: General
    appendU16(body, style ? 0xFFF5 : 0x0001);   // locked; a style format has no parent
    appendU8(body, 0x20);                       // aligned at the bottom
    appendU8(body, 0);                          // no rotation
    appendU8(body, 0);                          // no indent
    appendU8(body, style ? 0 : 0xF8);           // which attributes a cell format sets itself
    appendU32(body, 0);                         // no borders
    appendU32(body, 0);                         // no border colours, no fill pattern
    appendU16(body, 0x20C0);                    // default fill colours
    appendRecord(out, kXf, body);
}

}  // namespace

void appendBof(std::string& out, Substream kind) {
    std::string body;
    appendU16(body, 0x0600);  // BIFF8
    appendU16(body, static_cast<std::uint16_t>(kind));
    appendU16(body, 0x0DBB);  // build
    appendU16(body, 0x07CC);  // year
    appendU32(body, 0);       // file history
    appendU32(body, 0x0006);  // lowest version that can read the file
    appendRecord(out, kBof, body);
}

void appendEof(std::string& out) {
    appendRecord(out, kEof, {});
}

void appendWorkbookFormatting(std::string& out) {
    std::string body;
    appendU16(body, 1200);
    appendRecord(out, kCodePage, body);

    body.clear();
    for (std::uint16_t value : std::initializer_list<std::uint16_t>{0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        appendU16(body, value);
    appendRecord(out, kWindow1, body);

    body.clear();
    appendU16(body, 0);
    appendRecord(out, kDateMode, body);

    // Font index 4 does not exist in BIFF, so readers expect at least five font records.
    for (int i = 0; i < 5; ++i) appendFont(out);
    for (int i = 0; i < kCellFormat; ++i) appendXf(out, true);
    appendXf(out, false);

    body.clear();
    appendU16(body, 0x8000);  // built-in style of format 0
    appendU8(body, 0);        // Normal
    appendU8(body, 0xFF);
    appendRecord(out, kStyle, body);
}

void appendSheetWindow(std::string& out, bool selected) {
    std::string body;
    appendU16(body, selected ? 0x06B6 : 0x00B6);
    appendU16(body, 0);   // top row
    appendU16(body, 0);   // left column
    appendU16(body, 64);  // grid line colour: automatic
    appendU16(body, 0);
    appendU16(body, 0);   // zoom in page break preview: default
    appendU16(body, 0);   // zoom in normal view: default
    appendU32(body, 0);
    appendRecord(out, kWindow2, body);
}

}  // namespace tavrine::xls
