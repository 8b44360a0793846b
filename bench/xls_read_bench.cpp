// Times reading a workbook of 65,000 account lines: the program's reader (FreeXL in a child
// process, the cells sent back and decoded into a Sheet) against FreeXL's own cell loop in
// this process, run in turn on the same file. Prints the median of each, their ratio, the
// writing time and the peak memory.  Usage: xls_read_bench [ROWS] [RUNS]
#include <freexl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "xls/Workbook.h"
#include "xls/WorkbookWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
using tavrine::xls::Cell;

double secondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// Lines shaped like the bank's: 8-digit SOL ID + SB + old account, 10-digit new account, CIF,
// product, type, numeric SOL ID, holder name.
void writeAccounts(const std::filesystem::path& file, std::size_t rows) {
    tavrine::xls::WorkbookWriter writer;
    writer.addSheet("Sheet1");
    writer.addRow({std::string("dv_account_number"), std::string("Tavrine_Account_number"), std::string("Cif_id"),
                   std::string("Product_name"), std::string("product_type"), std::string("sol_id"), std::string("name")});
    for (std::size_t i = 0; i < rows; ++i) {
        const std::int64_t sol = 54620010 + static_cast<std::int64_t>(i % 6) * 10;
        const std::string n = std::to_string(1000000 + i);
        writer.addRow({std::to_string(sol) + "SB3" + n.substr(1), std::to_string(3010000000 + i), std::to_string(510000000 + i),
                       std::string("SBGEN"), std::string("SBA"), sol, "HOLDER " + n});
    }
    writer.save(file);
}

// FreeXL alone: every cell of the first sheet fetched once; returns a checksum of what it saw.
std::size_t rawFreeXlLoop(const std::filesystem::path& file) {
    const void* handle = nullptr;
    if (freexl_open(file.c_str(), &handle) != FREEXL_OK) throw std::runtime_error("FreeXL cannot open the bench workbook");
    unsigned int rows = 0;
    unsigned short columns = 0;
    freexl_select_active_worksheet(handle, 0);
    freexl_worksheet_dimensions(handle, &rows, &columns);
    std::size_t seen = 0;
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK) continue;
            seen += value.type == FREEXL_CELL_SST_TEXT ? std::char_traits<char>::length(value.value.text_value) : 1;
        }
    freexl_close(handle);
    return seen;
}

std::size_t ourReader(const std::filesystem::path& file) {
    const tavrine::xls::Sheet sheet = tavrine::xls::readFirstSheet(file);
    std::size_t seen = sheet.header.size();
    for (const std::vector<Cell>& row : sheet.rows) seen += row.size();
    return seen;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 65000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const auto file = std::filesystem::temp_directory_path() / ("tavrine-xls-bench-" + std::to_string(getpid()) + ".xls");

    const auto written = Clock::now();
    writeAccounts(file, rows);
    const double writeSeconds = secondsSince(written);

    std::vector<double> ours, raw;
    std::size_t checksum = 0;
    for (int run = 0; run < runs + 1; ++run) {  // the first pair warms the page cache and is not counted
        auto t = Clock::now();
        checksum += ourReader(file);
        const double a = secondsSince(t);
        t = Clock::now();
        checksum += rawFreeXlLoop(file);
        const double b = secondsSince(t);
        if (run == 0) continue;
        ours.push_back(a);
        raw.push_back(b);
    }
    const double size = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    std::filesystem::remove(file);

    std::printf("workbook: %zu lines, %.1f MB, written in %.3f s\n", rows, size, writeSeconds);
    std::printf("read, median of %d: reader %.3f s, FreeXL cell loop %.3f s, ratio %.2f (checksum %zu)\n", runs,
                median(ours), median(raw), median(ours) / median(raw), checksum);
    std::printf("peak memory (ru_maxrss): this process %.0f MB (writer, Sheet, FreeXL loop); reading child %.0f MB\n",
                bench::peakMegabytes(RUSAGE_SELF), bench::peakMegabytes(RUSAGE_CHILDREN));
    return 0;
}
