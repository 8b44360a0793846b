#pragma once
// The committed test workbooks in tests/fixtures/xls (made by scripts/make-xls-fixtures.py).
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace tavrine::xls::testing {

inline std::filesystem::path xlsFixture(std::string_view name) {
    const char* root = std::getenv("TAVRINE_SOURCE_DIR");
    return std::filesystem::path(root ? root : TAVRINE_SOURCE_DIR) / "tests" / "fixtures" / "xls" / name;
}

}  // namespace tavrine::xls::testing
