/*
 * Checks sortRows, which reorders list rows by one column read as numbers, text or day-first
 * dates. Also checks SortText, which sorts a list control's rows the same way and keeps its
 * selection on the same row. On bad input SortText shows an error and leaves the list unchanged.
 * Columns are numbered from 1, so column 2 means cells[1].
 */
#include <gtest/gtest.h>

#include "reports/engine/SortText.h"
#include "support/ScriptedDialogs.h"

namespace tavrine::reports {
namespace {

std::vector<forms::ListRow> rowsOf(const std::vector<std::vector<std::string>>& cells) {
    std::vector<forms::ListRow> rows;
    // Each row's key is its first cell, so the key shows where a row has moved.
    for (const auto& c : cells) rows.push_back({c, false, c.front()});
    return rows;
}

std::vector<std::string> column(const std::vector<forms::ListRow>& rows, std::size_t index) {
    std::vector<std::string> out;
    // A row too short for the column yields an empty string.
    for (const auto& r : rows) out.push_back(index < r.cells.size() ? r.cells[index] : "");
    return out;
}

TEST(SortText, OrdersByKind) {
    struct Case {
        const char* name;
        std::vector<std::string> cells;
        SortKind kind;
        SortOrder order;
        std::vector<std::string> expected;
    };
    // An empty number cell sorts as 0, and text compares character by character, so 10 comes
    // before 9. Dates read day first and accept one-digit parts. An empty date sorts first, and
    // times are compared when present.
    const Case cases[] = {
        {"numbers", {"10", "9", "100", "-1", "2.5"}, SortKind::Number, SortOrder::Ascending,
         {"-1", "2.5", "9", "10", "100"}},
        {"empty is 0", {"5", "", "-2", "0.5"}, SortKind::Number, SortOrder::Ascending, {"-2", "", "0.5", "5"}},
        {"numbers down", {"9", "10", "1"}, SortKind::Number, SortOrder::Descending, {"10", "9", "1"}},
        {"text", {"10", "9", "b", "A"}, SortKind::Text, SortOrder::Ascending, {"10", "9", "A", "b"}},
        {"dates", {"02/01/2015", "31/12/2014", "1/1/2015", ""}, SortKind::Date, SortOrder::Ascending,
         {"", "31/12/2014", "1/1/2015", "02/01/2015"}},
        {"dates down", {"31/12/2014", "02/01/2015 10:00", "02/01/2015 09:30:15"}, SortKind::Date,
         SortOrder::Descending, {"02/01/2015 10:00", "02/01/2015 09:30:15", "31/12/2014"}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<std::string>> cells;
        for (const auto& cell : c.cells) cells.push_back({"row", cell});
        auto rows = rowsOf(cells);
        sortRows(rows, 2, c.order, c.kind);
        EXPECT_EQ(column(rows, 1), c.expected) << c.name;
    }
}

TEST(SortText, EqualCellsKeepTheirOrderAndRowsMoveWhole) {
    auto rows = rowsOf({{"first", "1", "x"}, {"second", "0", "y"}, {"third", "1", "z"}});
    // Both rows holding 1 keep their first-then-third order, so the sort is stable.
    sortRows(rows, 2, SortOrder::Ascending, SortKind::Number);
    EXPECT_EQ(column(rows, 0), (std::vector<std::string>{"second", "first", "third"}));
    EXPECT_EQ(column(rows, 2), (std::vector<std::string>{"y", "x", "z"}));
    EXPECT_EQ(rows[0].key, "second");
    sortRows(rows, 1, SortOrder::Descending, SortKind::Text);
    EXPECT_EQ(column(rows, 0), (std::vector<std::string>{"third", "second", "first"}));
}

TEST(SortText, ErrorsAreShownAndLeaveTheListAsItWas) {
    struct Case {
        int column;
        SortKind kind;
        const char* message;
    };
    // A number or date column holding abc gives error 13. Column 0, or column 9 on rows of two
    // cells, gives error 380.
    const Case cases[] = {
        {2, SortKind::Number, "ERROR IN SORT ROUTINE:\r\n13\tType mismatch"},
        {2, SortKind::Date, "ERROR IN SORT ROUTINE:\r\n13\tType mismatch"},
        {0, SortKind::Text, "ERROR IN SORT ROUTINE:\r\n380\tInvalid property value"},
        {9, SortKind::Text, "ERROR IN SORT ROUTINE:\r\n380\tInvalid property value"},
    };
    for (const auto& c : cases) {
        forms::Control list;
        list.kind = forms::ControlKind::ListView;
        list.rows = rowsOf({{"b", "12"}, {"a", "abc"}});
        testsupport::ScriptedDialogs dialogs;
        // The message has no icon, and the rows keep their original order.
        EXPECT_FALSE(SortText(list, c.column, SortOrder::Ascending, c.kind, dialogs));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].icon, forms::Icon::None);
        EXPECT_EQ(column(list.rows, 0), (std::vector<std::string>{"b", "a"}));
    }
}

TEST(SortText, SelectionFollowsItsRow) {
    forms::Control list;
    list.kind = forms::ControlKind::ListView;
    list.rows = rowsOf({{"b"}, {"c"}, {"a"}});
    // selectedRow is an index into rows, and 1 is the row c.
    list.selectedRow = 1;
    testsupport::ScriptedDialogs dialogs;
    EXPECT_TRUE(SortText(list, 1, SortOrder::Ascending, SortKind::Text, dialogs));
    EXPECT_EQ(column(list.rows, 0), (std::vector<std::string>{"a", "b", "c"}));
    // Row c ends up last, so the selection moves with it to index 2.
    EXPECT_EQ(list.selectedRow, 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace tavrine::reports
