#pragma once
// What a file holds, judged from its first bytes, before a workbook reader is let at it.
#include <filesystem>

namespace tavrine::xls {

enum class FileSignature {
    Missing,       // no such file
    Unreadable,    // a folder, or a file that cannot be opened
    CompoundFile,  // an OLE2 compound file, the container of Excel 97-2003 workbooks
    ZipPackage,    // a zip archive, the container of Excel 2007 and later workbooks
    Other,
};

FileSignature fileSignature(const std::filesystem::path& file);

// Whether the compound file holds an "EncryptedPackage" stream: an encrypted Excel 2007 and
// later workbook, which comes in a compound file instead of a zip archive.
bool holdsEncryptedPackage(const std::filesystem::path& file);

}  // namespace tavrine::xls
