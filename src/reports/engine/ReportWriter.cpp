/*
 * Writes a report file a line at a time. Every line passes through line(), which appends CR LF and
 * checks the stream, so a write failure throws at once. dataLine writes the held-back heading on
 * its first call and inserts the repeat block between pages. close() flushes, checks again and
 * returns the path.
 */
#include "reports/engine/ReportWriter.h"

#include <cerrno>
#include <cstring>

#include "common/Dates.h"
#include "reports/engine/ReportFields.h"

namespace tavrine::reports {

std::string stampedReportName(std::string_view prefix, std::chrono::system_clock::time_point now) {
    return std::string(prefix) + dayTimeStamp(now) + ".txt";
}

ReportWriter::ReportWriter(const std::filesystem::path& folder, std::string_view fileName)
    : path_(folder / fileName) {
    // errno is cleared so that check() reports the system reason for this open rather than a value
    // left over from earlier calls.
    errno = 0;
    out_.open(path_, std::ios::binary | std::ios::trunc);
    check();
}

void ReportWriter::check() {
    if (out_) return;
    std::string reason = errno != 0 ? std::strerror(errno) : "write failed";
    throw ReportFileError("Cannot write the report file " + path_.string() + ": " + reason);
}

void ReportWriter::setHeading(std::vector<std::string> lines) { heading_ = std::move(lines); }

void ReportWriter::writeHeading() {
    if (headingWritten_) return;
    headingWritten_ = true;
    for (const auto& text : heading_) line(text);
}

void ReportWriter::repeatHeadingEvery(std::size_t dataLines, std::vector<std::string> lines) {
    repeatEvery_ = dataLines;
    repeatLines_ = std::move(lines);
}

void ReportWriter::dataLine(std::string_view text) {
    writeHeading();
    if (repeatEvery_ > 0 && dataLines_ > 0 && dataLines_ % repeatEvery_ == 0)
        for (const auto& repeated : repeatLines_) line(repeated);
    line(text);
    ++dataLines_;
}

void ReportWriter::line(std::string_view text) {
    out_ << text << "\r\n";
    check();
}

void ReportWriter::emptyLines(int count) {
    for (int i = 0; i < count; ++i) line();
}

void ReportWriter::rule(std::size_t width) { line(dashRule(width)); }

void ReportWriter::totals(std::string_view totalLine, std::size_t ruleWidth) {
    rule(ruleWidth);
    line(totalLine);
    rule(ruleWidth);
}

// A second call skips the close and the check and just returns the path.
std::filesystem::path ReportWriter::close() {
    if (out_.is_open()) {
        out_.close();
        check();
    }
    return path_;
}

}  // namespace tavrine::reports
