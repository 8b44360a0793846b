#pragma once
// One TTUM upload file: credit records in the order given, then the debit record for their exact
// total. The file is written under a temporary name and renamed when complete, so an upload file
// is on disk whole or not at all.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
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
// Deletes the head office's TTUM files in `folder` (reports and other text files stay); returns them.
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

private:
    void write(const TtumEntry& entry);

    std::string headOfficeSolId_;
    std::chrono::year_month_day extractionDate_;
    std::filesystem::path path_;
    std::filesystem::path partPath_;
    std::ofstream out_;
    AmountTotal total_;
    std::size_t credits_ = 0;
    bool finished_ = false;
};

}  // namespace tavrine::cycle::ttum
