#include "cycle/ttum/TtumFile.h"

#include <system_error>

#include "common/Text.h"

namespace tavrine::cycle::ttum {
namespace {

constexpr std::string_view kInfix = "_kolva_";
constexpr std::string_view kExtension = ".txt";
constexpr std::string_view kPartExtension = ".part";
constexpr std::streamsize kWriteBuffer = 1 << 20;

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string ttumFileName(std::string_view headOfficeSolId, std::int64_t fileNumber,
                         std::chrono::year_month_day extractionDate) {
    return ttumFileName(headOfficeSolId, fileNumber, extractionDate, {});
}

std::string ttumFileName(std::string_view headOfficeSolId, std::int64_t fileNumber,
                         std::chrono::year_month_day extractionDate, std::string_view timeStamp) {
    const std::string stamp = timeStamp.empty() ? dateDigits(extractionDate) + "0000" : std::string(timeStamp);
    return trimmed(headOfficeSolId) + std::string(kInfix) + std::to_string(fileNumber) + "_" + stamp +
           std::string(kExtension);
}

bool isTtumFileName(std::string_view fileName, std::string_view headOfficeSolId) {
    const std::string prefix = trimmed(headOfficeSolId) + std::string(kInfix);
    if (fileName.size() <= prefix.size() + kExtension.size() || !fileName.starts_with(prefix) ||
        !fileName.ends_with(kExtension))
        return false;
    const std::string_view rest = fileName.substr(prefix.size(), fileName.size() - prefix.size() - kExtension.size());
    const auto separator = rest.find('_');
    return separator != std::string_view::npos && allDigits(rest.substr(0, separator)) &&
           allDigits(rest.substr(separator + 1));
}

std::vector<std::filesystem::path> deleteTtumFiles(const std::filesystem::path& folder,
                                                   std::string_view headOfficeSolId) {
    std::vector<std::filesystem::path> gone;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(kPartExtension)) name.resize(name.size() - kPartExtension.size());
        if (!entry.is_regular_file() || !isTtumFileName(name, headOfficeSolId)) continue;
        std::error_code error;
        std::filesystem::remove(entry.path(), error);
        if (error) throw TtumFileError("Cannot delete " + entry.path().string() + ": " + error.message());
        gone.push_back(entry.path());
    }
    return gone;
}

TtumFileWriter::TtumFileWriter(const std::filesystem::path& folder, std::string_view headOfficeSolId,
                               std::int64_t fileNumber, std::chrono::year_month_day extractionDate,
                               std::string_view timeStamp)
    : headOfficeSolId_(trimmed(headOfficeSolId)),
      extractionDate_(extractionDate),
      path_(folder / ttumFileName(headOfficeSolId, fileNumber, extractionDate, timeStamp)),
      partPath_(path_.string() + std::string(kPartExtension)),
      buffer_(std::make_unique<char[]>(kWriteBuffer)) {
    out_.rdbuf()->pubsetbuf(buffer_.get(), kWriteBuffer);  // before open, or the stream keeps its own
    out_.open(partPath_, std::ios::binary | std::ios::trunc);
    if (!out_) throw TtumFileError("Cannot create " + partPath_.string());
}

TtumFileWriter::~TtumFileWriter() {
    if (finished_) return;
    out_.close();
    std::error_code ignored;
    std::filesystem::remove(partPath_, ignored);
}

void TtumFileWriter::write(const TtumEntry& entry) {
    writeTtumRecord(record_, entry);
    record_ += "\r\n";
    out_.write(record_.data(), static_cast<std::streamsize>(record_.size()));
    if (!out_) throw TtumFileError("Cannot write " + partPath_.string());
}

void TtumFileWriter::credit(const TtumEntry& entry) {
    write(entry);
    total_.add(entry.amount);
    ++credits_;
}

std::filesystem::path TtumFileWriter::complete() {
    write(debitEntry(headOfficeSolId_, total_.sum(), extractionDate_));
    out_.close();
    if (!out_) throw TtumFileError("Cannot write " + partPath_.string());
    finished_ = true;
    return partPath_;
}

std::filesystem::path TtumFileWriter::finish() {
    complete();
    std::error_code error;
    std::filesystem::rename(partPath_, path_, error);
    if (error) throw TtumFileError("Cannot rename " + partPath_.string() + ": " + error.message());
    return path_;
}

void TtumFileSet::add(std::filesystem::path part, std::filesystem::path path) {
    files_.push_back(Entry{.part = std::move(part), .path = std::move(path)});
}

std::vector<std::filesystem::path> TtumFileSet::publish() {
    std::vector<std::filesystem::path> published;
    for (auto& file : files_) {
        std::error_code error;
        std::filesystem::rename(file.part, file.path, error);
        if (error) {
            const std::string failure = "Cannot rename " + file.part.string() + ": " + error.message() + ".";
            throw TtumFileError(failure + removedFilesNote(discard()));
        }
        file.renamed = true;
        published.push_back(file.path);
    }
    files_.clear();
    return published;
}

std::vector<std::filesystem::path> TtumFileSet::discard() noexcept {
    std::vector<std::filesystem::path> removed;
    for (const auto& file : files_) {
        std::error_code ignored;
        std::filesystem::remove(file.renamed ? file.path : file.part, ignored);
        removed.push_back(file.path);
    }
    files_.clear();
    return removed;
}

std::string removedFilesNote(const std::vector<std::filesystem::path>& removed) {
    if (removed.empty()) return {};
    std::string note = " The TTUM files of this run were removed:";
    for (std::size_t i = 0; i < removed.size(); ++i) note += (i ? ", " : " ") + removed[i].filename().string();
    return note + ".";
}

}  // namespace tavrine::cycle::ttum
