#pragma once
// An OLE2 compound file (version 3, 512-byte sectors) holding one stream, the container of an
// Excel 97-2003 workbook. Large streams get as many FAT sectors as they need, listed in the
// header and, past the header's 109 entries, in DIFAT sectors.
#include <string>
#include <string_view>

namespace tavrine::xls {

// The bytes of a compound file whose root holds the stream `name` with `content`. Streams
// shorter than 4096 bytes are padded with zero bytes to that size, so that they live in
// regular sectors and not in the mini stream.
std::string compoundFile(std::u16string_view name, std::string content);

}  // namespace tavrine::xls
