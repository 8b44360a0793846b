#pragma once
// The workbook's shared string table: every text cell refers to its string by index, and each
// distinct string is stored once.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavrine::xls {

class SharedStrings {
public:
    // The index of `text` (UTF-8), adding it when new; counts one more use.
    std::uint32_t add(const std::string& text);
    // The SST record with the CONTINUE records that carry what does not fit in it.
    void appendRecords(std::string& stream) const;

private:
    std::unordered_map<std::string, std::uint32_t> indexes_;
    std::vector<const std::string*> inOrder_;
    std::uint32_t uses_ = 0;
};

}  // namespace tavrine::xls
