#pragma once
// A worksheet read as a table: its first row names the columns, every later row is a line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xls/Cell.h"

namespace tavrine::xls {

struct Sheet {
    std::string name;
    std::vector<std::string> header;       // the first row's cells as the sheet shows them
    std::vector<std::vector<Cell>> rows;   // the rows after the first, each as wide as the header

    // The index of the first column whose header equals `name`, ignoring letter case and
    // surrounding blanks.
    std::optional<std::size_t> column(std::string_view name) const;
};

}  // namespace tavrine::xls
