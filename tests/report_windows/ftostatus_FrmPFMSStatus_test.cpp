/*
 * Covers the window that finds FTOs by part of their number and totals them. One search can match
 * several FTO headers across the main tables and the backup tray. The report lists every matching
 * header, then a total block, then the payment lines of those FTOs. The fixture's heading helper
 * is given this window's rule widths of 139 and 140 dashes.
 */
#include "ftostatus_world.h"

namespace tavrine::reports::ftostatus::testing {
namespace {

constexpr const char* kFirst = "31111111-2222-3333-4444-555555555501";
constexpr const char* kSecond = "31111111-2222-3333-4444-555555555502";
constexpr const char* kThird = "31111111-2222-3333-4444-555555555503";
constexpr const char* kElsewhere = "31111111-2222-3333-4444-555555555504";

struct StatementWindow : FtoStatusWorld {
    StatementWindow() { accountWidth = 14; }
    std::vector<std::string> heading() const { return headingBlock(139, 140, true); }
    // Five lines: a 140-dash rule, the label after 85 blanks with the amount right-aligned in 13
    // characters, another rule and two blank lines.
    static std::vector<std::string> total(const std::string& amount) {
        return {dashes(140), std::string(85, ' ') + "Total Amount " + padR(amount, 13), dashes(140), "", ""};
    }
};

TEST_F(StatementWindow, PartOfTheNumberFindsEveryFtoAndTotalsTheirAmounts) {
    const Fto first{kFirst, "Sign_MP1737007_050214FTO_N041621383790_p2w.xml", "03/01/2026", 1, "0.10"};
    const Fto second{kSecond, "Sign_MP1737008_050214FTO_N041621383790_p2w.xml", "03/02/2026", 1, "0.20", true};
    // The third FTO has no lines; it still gets a header row and counts in the total.
    const Fto third{kThird, "Sign_MP1737009_050214FTO_N041621383790_p2w.xml", "03/03/2026", 1, "0.30"};
    addFto(first);
    addFto(second);
    addFto(third);
    // Its number lacks the searched part, so neither it nor its line may appear, and its 5 stays
    // out of the total.
    addFto({kElsewhere, "Sign_MP1737010_050214FTO_N999999999999_p2w.xml", "03/03/2026", 1, "5"});
    addLine({kFirst, "REF-J1", "FIRST LINE", "1001", "1", "0.10", "P", "03/04/2026", "17"});
    // The second FTO's line lies in the backup tray, like its header.
    addLine({kSecond, "REF-J2", "SECOND LINE", "1001", "2", "0.20", "P", "03/04/2026", "17", true, true});
    addLine({kElsewhere, "REF-J9", "NOT LISTED", "1001", "9", "5", "P", "03/04/2026", "17"});
    closeFto(first, "03/04/2026", true);
    closeFto(second, "03/04/2026", true);
    closeFto(third, "03/04/2026", true);

    auto window = view<FrmPFMSStatus>("N041621383790");

    // Headers come in received-date order; 0.10, 0.20 and 0.30 print without trailing zeros and
    // sum to 0.6.
    EXPECT_EQ(report(),
              crlf(joined(heading(),
                          std::vector{headerRow("01/03/2026", first.number, 1, "0.1", "04/03/2026", "Processed fully"),
                                      headerRow("02/03/2026", second.number, 1, "0.2", "04/03/2026", "Processed fully"),
                                      headerRow("03/03/2026", third.number, 1, "0.3", "04/03/2026", "Processed fully")},
                          total("0.6"), lineSection(true),
                          lines("AMBARI S.O", "1", "FIRST LINE", "0.1", "Processed", "REF-J1"),
                          lines("AMBARI S.O", "2", "SECOND LINE", "0.2", "Processed", "REF-J2"), note())));
    EXPECT_TRUE(window->closed());
}

TEST_F(StatementWindow, TotalOfManySmallAmountsIsExact) {
    // Three FTOs of 0.10 each, told apart by serial, number and received day.
    for (int i = 0; i < 3; ++i)
        addFto({"41111111-2222-3333-4444-55555555550" + std::to_string(i), "Sign_TEN_PAISE_" + std::to_string(i),
                "03/0" + std::to_string(i + 1) + "/2026", 1, "0.10"});

    view<FrmPFMSStatus>("TEN_PAISE");

    const std::string text = report();
    // Three tenths must total exactly 0.3, which a plain sum of binary doubles does not give.
    EXPECT_NE(text.find(std::string(85, ' ') + "Total Amount " + padR("0.3", 13) + "\r\n"), std::string::npos) << text;
}

TEST_F(StatementWindow, NothingFoundStillWritesTheTotal) {
    // With no match the report holds only the total block, reading 0, and no message is shown.
    view<FrmPFMSStatus>("N000000000000");
    EXPECT_EQ(report(), crlf(total("0")));
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace tavrine::reports::ftostatus::testing
