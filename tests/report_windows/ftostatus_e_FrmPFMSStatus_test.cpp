/*
 * Covers the PFMS variant of the part-of-number window: its heading rules are 104 and 103 dashes,
 * and no total block follows the header rows.
 */
#include "ftostatus_world.h"

namespace tavrine::reports::ftostatus::testing {
namespace {

constexpr const char* kSerial = "51111111-2222-3333-4444-555555555501";
const std::string kNumber = "Sign_PFMS_2026_FTO_N051621383790_p2w.xml";

struct PfmsStatementWindow : FtoStatusWorld {
    PfmsStatementWindow() { accountWidth = 14; }
};

TEST_F(PfmsStatementWindow, ShorterRulesAndNoTotal) {
    const Fto fto{kSerial, kNumber, "03/02/2026", 1, "75.25"};
    addFto(fto);
    // The line has no form number, and this window is expected to report it as Incomplete Process.
    addLine({kSerial, "REF-K1", "PFMS PERSON", "1001", "88", "75.25", "P", "03/04/2026", ""});
    // Closed without copying MsgSerial into MsgSerial2, so the header's status reads FTO Helpup.
    closeFto(fto, "03/04/2026", false);

    auto window = view<e_FrmPFMSStatus>("N051621383790");

    EXPECT_EQ(report(), crlf(joined(headingBlock(104, 103, true),
                                    std::vector{headerRow("02/03/2026", kNumber, 1, "75.25", "04/03/2026", "FTO Helpup")},
                                    lineSection(true),
                                    lines("AMBARI S.O", "88", "PFMS PERSON", "75.25", "Incomplete Process", "REF-K1"),
                                    note())));
    EXPECT_TRUE(window->closed());
}

TEST_F(PfmsStatementWindow, NothingFoundGivesAnEmptyReport) {
    // An unmatched number still hands one empty report to the dialogs and closes the window.
    auto window = view<e_FrmPFMSStatus>("N000000000000");
    EXPECT_EQ(report(), "");
    EXPECT_EQ(dialogs.reports.size(), 1u);
    EXPECT_TRUE(window->closed());
}

}  // namespace
}  // namespace tavrine::reports::ftostatus::testing
