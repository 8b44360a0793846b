// Cells as a sheet shows them, and finding columns by their header.
#include <gtest/gtest.h>

#include <cmath>

#include "xls/Cell.h"
#include "xls/Sheet.h"

namespace tavrine::xls {
namespace {

TEST(CellText, NumbersShowAsTheSheetShowsThem) {
    const struct {
        Cell cell;
        const char* shown;
    } cases[] = {
        {Cell{}, ""},
        {Cell{std::string(" 0012 ")}, " 0012 "},
        {Cell{std::int64_t{12345678}}, "12345678"},
        {Cell{std::int64_t{-5}}, "-5"},
        {Cell{12345678.0}, "12345678"},
        {Cell{123456789012.0}, "123456789012"},
        {Cell{1234.5}, "1234.5"},
        {Cell{-987.25}, "-987.25"},
        {Cell{0.1 + 0.2}, "0.3"},
        {Cell{-0.0}, "0"},
        {Cell{1e20}, "1e+20"},
        {Cell{std::nan("")}, "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(displayText(c.cell), c.shown) << c.shown;
}

TEST(CellText, KindFollowsTheStoredValue) {
    EXPECT_EQ(kindOf(Cell{}), CellKind::Empty);
    EXPECT_EQ(kindOf(Cell{std::string()}), CellKind::Text);
    EXPECT_EQ(kindOf(Cell{std::int64_t{1}}), CellKind::Integer);
    EXPECT_EQ(kindOf(Cell{1.5}), CellKind::Double);
}

TEST(SheetColumns, FoundWithoutRegardToCaseOrSurroundingBlanks) {
    Sheet sheet;
    sheet.header = {"NAME", " Sol_Id ", "sol_id", "", "Cif_id"};
    EXPECT_EQ(sheet.column("name"), 0u);
    EXPECT_EQ(sheet.column("SOL_ID"), 1u);  // the first of two equal headers
    EXPECT_EQ(sheet.column("cif_ID "), 4u);
    EXPECT_EQ(sheet.column("product_type"), std::nullopt);
    EXPECT_EQ(sheet.column("sol"), std::nullopt);
    EXPECT_EQ(Sheet{}.column("name"), std::nullopt);
}

}  // namespace
}  // namespace tavrine::xls
