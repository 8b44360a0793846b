/*
 * Reads a workbook in two stages. In this process, only the file's container signature is checked.
 * The FreeXL parse then runs in a child process that returns encoded bytes. A WorkbookError raised
 * in the child comes back as bytes and is rethrown on decoding. Failing to run the child becomes
 * Unreadable. No result from the child, or bytes that do not decode, become Damaged, so every
 * failure reaches the caller as a WorkbookError.
 */
#include "xls/Workbook.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "xls/ChildProcess.h"
#include "xls/FileSignature.h"
#include "xls/FreeXlBook.h"
#include "xls/SheetWire.h"

namespace tavrine::xls {

namespace {

using Reason = WorkbookError::Reason;

// Far more than the largest workbook needs (65,536 rows read in well under a second).
constexpr std::chrono::seconds kReadTimeout{60};

// Only a compound file gets through. Everything else is refused before any child is started, and a
// zip package gets the advice for newer workbooks.
void refuseByContainer(const std::filesystem::path& file) {
    switch (fileSignature(file)) {
        case FileSignature::Missing: throw WorkbookError::about(Reason::Missing, file);
        case FileSignature::Unreadable: throw WorkbookError::about(Reason::Unreadable, file);
        case FileSignature::ZipPackage: throw WorkbookError::newerWorkbook(file);
        case FileSignature::Other: throw WorkbookError::about(Reason::NotAWorkbook, file);
        case FileSignature::CompoundFile: break;
    }
}

// Runs `read` on the opened workbook in a child process and decodes what it sends back.
template <class Result>
Result readIsolated(const std::filesystem::path& file, const std::function<std::string(FreeXlBook&)>& read,
                    Result (*decode)(std::string_view)) {
    refuseByContainer(file);
    std::optional<std::string> bytes;
    try {
        bytes = runInChildProcess(
            [&] {
                // Encoding the error as the child's result keeps its reason and message; decode
                // later rethrows it through WireReader::expect.
                try {
                    FreeXlBook book(file);
                    return read(book);
                } catch (const WorkbookError& error) {
                    return encodeError(error);
                }
            },
            kReadTimeout);
    } catch (const std::system_error&) {
        // A system_error from starting or running the child is reported as an unreadable file.
        throw WorkbookError::about(Reason::Unreadable, file);
    }
    if (!bytes) throw WorkbookError::about(Reason::Damaged, file);
    try {
        return decode(*bytes);
    } catch (const std::invalid_argument&) {
        throw WorkbookError::about(Reason::Damaged, file);
    }
}

}  // namespace

Sheet readFirstSheet(const std::filesystem::path& file) {
    return readSheet(file, 0);
}

Sheet readSheet(const std::filesystem::path& file, std::size_t index) {
    return readIsolated<Sheet>(
        file, [index](FreeXlBook& book) { return encodeSheet(book.sheet(index)); }, decodeSheet);
}

std::vector<std::string> worksheetNames(const std::filesystem::path& file) {
    return readIsolated<std::vector<std::string>>(
        file,
        [](FreeXlBook& book) {
            std::vector<std::string> names;
            // Names are collected in index order, from 0 to sheetCount() - 1.
            for (std::size_t i = 0; i < book.sheetCount(); ++i) names.push_back(book.sheetName(i));
            return encodeNames(names);
        },
        decodeNames);
}

}  // namespace tavrine::xls
