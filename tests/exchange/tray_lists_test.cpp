// The two tray lists on a bare window: captions, select all, markers and sorting, moves and drops.
#include <gtest/gtest.h>

#include "exchange/trays/TrayLists.h"
#include "support/ScriptedDialogs.h"

namespace tavrine::exchange {
namespace {

using trays::ctl::kBackupList;
using trays::ctl::kMasterList;

class TrayListsTest : public ::testing::Test {
protected:
    testsupport::ScriptedDialogs dialogs;
    forms::Form window{"FrmTrays", "Trays", dialogs};
    TrayLists trays{window};

    void SetUp() override {
        for (Tray tray : {Tray::Master, Tray::Backup}) {
            trays.addLabel(tray, "design caption");
            trays.addList(tray);
            trays.addSelectAll(tray);
        }
        put(Tray::Master, {{"b_FTO", "02/01/2015", "10", "5.5"}, {"a_fto", "31/12/2014", "9", "100"},
                           {"C_FTO", "", "", "20.25"}});
    }

    void put(Tray tray, const std::vector<std::vector<std::string>>& rows) {
        for (const auto& cells : rows) trays.list(tray).rows.push_back({.cells = cells});
    }

    std::vector<std::string> column(Tray tray, std::size_t i) {
        std::vector<std::string> cells;
        for (const auto& row : trays.list(tray).rows) cells.push_back(row.cells[i]);
        return cells;
    }

    std::vector<std::string> markers() {
        std::vector<std::string> all;
        for (Tray tray : {Tray::Master, Tray::Backup})
            for (const auto& c : trays.list(tray).columns) all.push_back(c.sortMarker);
        return all;
    }
};

TEST_F(TrayListsTest, HeadingClicksSortTextNumbersAndDatesBothWaysWithOneMarker) {
    trays.markFirstColumns();
    EXPECT_EQ(markers(), (std::vector<std::string>{"up", "", "", "", "down", "", "", ""}));
    const struct {
        int column;
        std::vector<std::string> firstCells;
        std::string marker;
    } clicks[] = {
        {0, {"a_fto", "b_FTO", "C_FTO"}, "down"},  // master starts "up": first click ascends
        {0, {"C_FTO", "b_FTO", "a_fto"}, "up"},
        {1, {"C_FTO", "a_fto", "b_FTO"}, "down"},  // empty date first, 31/12/2014 before 02/01/2015
        {1, {"b_FTO", "a_fto", "C_FTO"}, "up"},
        {2, {"C_FTO", "a_fto", "b_FTO"}, "down"},  // empty counts as 0, 9 before 10
        {3, {"b_FTO", "C_FTO", "a_fto"}, "down"},
        {3, {"a_fto", "C_FTO", "b_FTO"}, "up"},
    };
    for (const auto& click : clicks) {
        ASSERT_TRUE(window.clickColumn(kMasterList, click.column));
        EXPECT_EQ(column(Tray::Master, 0), click.firstCells) << "column " << click.column;
        std::vector<std::string> expected(8);
        expected[static_cast<std::size_t>(click.column)] = click.marker;
        EXPECT_EQ(markers(), expected);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(TrayListsTest, SelectAllTogglesByCaption) {
    ASSERT_TRUE(window.click(trays::ctl::kMasterSelectAll));
    EXPECT_EQ(trays.tickedRows(Tray::Master), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(window.control(trays::ctl::kMasterSelectAll).caption, kMasterDeselect);
    ASSERT_TRUE(window.click(trays::ctl::kMasterSelectAll));
    EXPECT_TRUE(trays.tickedRows(Tray::Master).empty());
    EXPECT_EQ(window.control(trays::ctl::kMasterSelectAll).caption, kMasterSelect);
    put(Tray::Backup, {{"x", "", "", ""}});
    ASSERT_TRUE(window.click(trays::ctl::kBackupSelectAll));
    EXPECT_EQ(window.control(trays::ctl::kBackupSelectAll).caption, kBackupDeselect);
    EXPECT_EQ(trays.tickedRows(Tray::Backup), (std::vector<int>{0}));
}

TEST_F(TrayListsTest, MovedRowsArriveUntickedAtTheEndAndCaptionsCount) {
    put(Tray::Backup, {{"z", "", "", ""}});
    trays.list(Tray::Master).rows[0].checked = true;
    trays.list(Tray::Master).rows[2].checked = true;
    trays.moveRows(Tray::Master, trays.tickedRows(Tray::Master));
    EXPECT_EQ(column(Tray::Master, 0), (std::vector<std::string>{"a_fto"}));
    EXPECT_EQ(column(Tray::Backup, 0), (std::vector<std::string>{"z", "b_FTO", "C_FTO"}));
    EXPECT_TRUE(trays.tickedRows(Tray::Backup).empty());
    trays.showCount(Tray::Backup, "List of Pending FTOs in Backup Tray :");
    EXPECT_EQ(window.control(trays::ctl::kBackupLabel).caption, "List of Pending FTOs in Backup Tray : 3");
}

TEST_F(TrayListsTest, ADropHandsTheDraggedRowsToTheWindow) {
    std::vector<std::pair<Tray, std::vector<int>>> drops;
    trays.onDrop(Tray::Backup, [&](Tray from, const std::vector<int>& rows) { drops.emplace_back(from, rows); });
    EXPECT_FALSE(window.dropRows(kMasterList, kBackupList, {0}));  // the master list takes no drops
    EXPECT_FALSE(window.dropRows(kBackupList, kMasterList, {7}));  // no such row
    ASSERT_TRUE(window.dropRows(kBackupList, kMasterList, {1}));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].first, Tray::Master);
    EXPECT_EQ(drops[0].second, (std::vector<int>{1}));
}

TEST(SerialList, QuotesEverySerial) {
    EXPECT_EQ(serialList({"A", "B'C"}), "('A','B''C')");
}

}  // namespace
}  // namespace tavrine::exchange
