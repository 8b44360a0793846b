#pragma once
// Writes one report file: created anew, one line per call, each ended by CR LF. The heading
// block is held back until the first data line, so a report without data has no heading.
// Reports that repeat their heading do so every kPageRows data lines.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine::reports {

// A report file that cannot be created or written.
class ReportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kPageRows = 66;

// "<prefix><ddmmyyyyhhmm>.txt" on the local clock: the name of a report written once a run.
std::string stampedReportName(std::string_view prefix, std::chrono::system_clock::time_point now);

class ReportWriter {
public:
    // Creates `folder / fileName`, discarding any earlier content.
    ReportWriter(const std::filesystem::path& folder, std::string_view fileName);
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The heading block, written just before the first data line.
    void setHeading(std::vector<std::string> lines);
    // Long reports repeat a heading block once every `dataLines` data lines: `lines` go before
    // data lines number dataLines + 1, 2 * dataLines + 1, ...
    void repeatHeadingEvery(std::size_t dataLines, std::vector<std::string> lines);
    // Writes the heading block now if it has not been written (for reports that always show it).
    void writeHeading();
    // One data line, after the heading block.
    void dataLine(std::string_view text);
    bool hasDataLines() const { return dataLines_ > 0; }
    std::size_t dataLineCount() const { return dataLines_; }

    // Any other line, written as it is (closing lines, breaks, empty lines).
    void line(std::string_view text = {});
    void emptyLines(int count);
    void rule(std::size_t width);
    // A totals block: a dash rule, the total line, a dash rule.
    void totals(std::string_view totalLine, std::size_t ruleWidth);

    // Completes the file; returns its path, for the viewer.
    std::filesystem::path close();

private:
    void check();

    std::filesystem::path path_;
    std::ofstream out_;
    std::vector<std::string> heading_;
    bool headingWritten_ = false;
    std::size_t repeatEvery_ = 0;
    std::vector<std::string> repeatLines_;
    std::size_t dataLines_ = 0;
};

}  // namespace tavrine::reports
