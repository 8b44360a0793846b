#pragma once
// One TTUM upload file: credit records in the order given, then the debit record for their exact
// total. The file is written under a temporary name and renamed when complete, so an upload file
// is on disk whole or not at all.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/Amounts.h"
#include "cycle/ttum/TtumRecord.h"

namespace tavrine::cycle::ttum {

// A TTUM file that cannot be created, written or renamed.
class TtumFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "<HO SOL ID>_kolva_<file number>_<ddmmyyyy>0000.txt"
std::string ttumFileName(std::string_view headOfficeSolId, std::int64_t fileNumber,
                         std::chrono::year_month_day extractionDate);
// The same with another "ddmmyyyyhhmm" (regeneration names its files by the current time);
// empty: the extraction date at 0000.
std::string ttumFileName(std::string_view headOfficeSolId, std::int64_t fileNumber,
                         std::chrono::year_month_day extractionDate, std::string_view timeStamp);
// A name the head office's TTUM files have, of any file number and date.
bool isTtumFileName(std::string_view fileName, std::string_view headOfficeSolId);
// Deletes the head office's TTUM files in `folder`, and the unfinished ones (".txt.part") an
// interrupted run left; reports and other text files stay. Returns them.
std::vector<std::filesystem::path> deleteTtumFiles(const std::filesystem::path& folder,
                                                   std::string_view headOfficeSolId);

class TtumFileWriter {
public:
    TtumFileWriter(const std::filesystem::path& folder, std::string_view headOfficeSolId, std::int64_t fileNumber,
                   std::chrono::year_month_day extractionDate, std::string_view timeStamp = {});
    // An unfinished file is removed.
    ~TtumFileWriter();
    TtumFileWriter(const TtumFileWriter&) = delete;
    TtumFileWriter& operator=(const TtumFileWriter&) = delete;

    void credit(const TtumEntry& entry);
    std::size_t credits() const { return credits_; }
    const sql::Decimal& total() const { return total_.sum(); }

    // Writes the debit record, completes the file under its own name and returns its path.
    std::filesystem::path finish();
    // Writes the debit record and keeps the complete file under its temporary name (returned).
    std::filesystem::path complete();
    const std::filesystem::path& path() const { return path_; }

private:
    void write(const TtumEntry& entry);

    std::string headOfficeSolId_;
    std::chrono::year_month_day extractionDate_;
    std::filesystem::path path_;
    std::filesystem::path partPath_;
    // A file is a few megabytes written line by line: a large buffer writes it in few whole blocks.
    std::unique_ptr<char[]> buffer_;
    std::ofstream out_;
    std::string record_;
    AmountTotal total_;
    std::size_t credits_ = 0;
    bool finished_ = false;
};

// The files of one run, written under their temporary names: they take their own names only
// when every one is complete, so an interrupted or failed run never leaves part of a set.
class TtumFileSet {
public:
    TtumFileSet() = default;
    // The files of a set that was not published are removed.
    ~TtumFileSet() { discard(); }
    TtumFileSet(const TtumFileSet&) = delete;
    TtumFileSet& operator=(const TtumFileSet&) = delete;

    // A complete file: its temporary path and the name it is to have.
    void add(std::filesystem::path part, std::filesystem::path path);
    // Renames every file; when one cannot be renamed, none of the set stays and the error names them.
    std::vector<std::filesystem::path> publish();
    // Removes every file of the set; returns the names they were to have.
    std::vector<std::filesystem::path> discard() noexcept;

private:
    struct Entry {
        std::filesystem::path part;
        std::filesystem::path path;
        bool renamed = false;
    };
    std::vector<Entry> files_;
};

// " The TTUM files of this run were removed: a, b." (names only), or empty for none.
std::string removedFilesNote(const std::vector<std::filesystem::path>& removed);

}  // namespace tavrine::cycle::ttum
