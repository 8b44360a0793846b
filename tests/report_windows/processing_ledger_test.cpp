// The ledger of one savings account, or of the reference numbers beginning with the typed text.
#include "reports/processing/FrmLedger.h"

#include "processing_world.h"

namespace tavrine::reports::processing::testing {
namespace {

// Account 000777 has two worker lines: REF100, processed, and REF101, with neither flag nor stamp.
// REF200 belongs to account 000888. Only REF100 has a transaction row.
struct LedgerReport : ::testing::Test {
    ProcessingWorld world;

    LedgerReport() {
        world.workerLine("'6F9619FF-8B86-D011-B42D-00C04FC96401', '01/12/2026', 'REF100', 'ASHA', 'PO7', 0.50, 'P', "
                         "'2026-12-02 10:00:00', '000777', NULL, NULL, NULL");
        world.workerLine("'6F9619FF-8B86-D011-B42D-00C04FC96402', '01/12/2026', 'REF101', 'ASHA', 'PO7', 12.00, NULL, "
                         "NULL, '000777', NULL, NULL, NULL");
        world.workerLine("'6F9619FF-8B86-D011-B42D-00C04FC96403', '01/12/2026', 'REF200', 'BALU', 'PO8', 3.00, 'I', "
                         "'2026-12-03 10:00:00', '000888', NULL, NULL, NULL");
        // Supplies REF100's processed date, SOL ID 1007 and Tavrine number, so only that line
        // fills those columns.
        world.transaction("'000777', '5000000777', '1007', '01/12/2026', '6F9619FF-8B86-D011-B42D-00C04FC96401', "
                          "'REF100', 'PO7', 0.50, 'FTO-A', '12/02/2026', 'P', '2026-12-02 10:00:00', NULL, 1, NULL");
    }

    // A null option keeps the window's default search, by account number; the date control must be
    // disabled in this report.
    std::string run(const char* option, const std::string& typed) {
        return reportOf<FrmLedger>(world, option, kLedgerFile, [&](FrmLedger& w) {
            EXPECT_FALSE(w.control(ctl::kFrom).enabled);
            w.edit(ctl::kAccountOrReference, typed);
        });
    }
};

std::vector<std::string> heading(const std::string& words) {
    return {"",
            "Ledger details according to " + words + " as on   08/12/2026",
            dashes(120),
            " Processed | SOL ID | Tavrine    | Dorvanipost | Reference No.              | Pocode           | Amount  | "
            "Status   ",
            "  Date     |        |  Number    | Number      |                            |                  |         | "
            "           ",
            dashes(121)};
}

// The amount prints without a leading zero.
const std::string kPaid = L("02/12/2026", 13) + L("1007", 9) + L("5000000777", 11) + L("000777", 16) + L("REF100", 30) +
                          L("PO7", 15) + R(".50", 10) + "  P";
// Not processed yet: no date, no office, no flag.
const std::string kOpen = L("", 13) + L("", 9) + L("", 11) + L("000777", 16) + L("REF101", 30) + L("PO7", 15) +
                          R("12.00", 10) + "  ";

// The spaces around the account are ignored, and the open line comes before the paid one.
TEST_F(LedgerReport, EveryLineOfTheAccount) {
    auto expected = heading("Account Number ");
    expected.insert(expected.end(), {kOpen, kPaid});
    EXPECT_EQ(run(nullptr, " 000777 "), fileOf(expected));
    EXPECT_EQ(world.dialogs.reports.size(), 1u);
}

TEST_F(LedgerReport, ReferencesBeginningWithTheText) {
    auto expected = heading("Beneficiary ID ");
    expected.insert(expected.end(), {kOpen, kPaid});
    // REF1 takes REF100 and REF101 but not REF200.
    EXPECT_EQ(run(ctl::kOption1, "REF1"), fileOf(expected));
}

TEST_F(LedgerReport, NothingFoundSaysSoEvenForAnApostrophe) {
    // Neither an unknown account nor a name with an apostrophe writes text or opens the viewer;
    // each shows the same message, with no caption and no icon.
    for (const char* typed : {"999999", "O'BRIEN"}) {
        world.dialogs.messages.clear();
        EXPECT_EQ(run(nullptr, typed), "") << typed;
        EXPECT_EQ(world.dialogs.messages, (std::vector<testsupport::ShownMessage>{
                                              {"No Account Number / Beneficiary found", "", forms::Icon::None}}))
            << typed;
    }
    EXPECT_TRUE(world.dialogs.reports.empty());
}

}  // namespace
}  // namespace tavrine::reports::processing::testing
