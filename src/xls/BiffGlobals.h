#pragma once
// The fixed records of a BIFF8 workbook: substream starts and ends, the formatting every
// workbook carries (one font, the built-in styles, one cell format) and the window settings.
#include <cstdint>
#include <string>

namespace tavrine::xls {

// Cells refer to this cell format: General, the default font.
inline constexpr std::uint16_t kCellFormat = 15;

enum class Substream : std::uint16_t { Globals = 0x0005, Worksheet = 0x0010 };

void appendBof(std::string& out, Substream kind);
void appendEof(std::string& out);
// Code page (UTF-16), workbook window, 1900 date system, font, formats and the Normal style.
void appendWorkbookFormatting(std::string& out);
// The worksheet's window: grid lines and headings shown; the first sheet is the selected one.
void appendSheetWindow(std::string& out, bool selected);

}  // namespace tavrine::xls
