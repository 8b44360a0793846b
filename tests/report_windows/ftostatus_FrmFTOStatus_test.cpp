/*
 * Drives the window that tracks one FTO by its message serial. Each test stores hand-made FTOs and
 * lines through the shared fixture, opens the window with view and compares the whole
 * ftostatus.txt report with text built from the fixture's layout helpers. The account column is 14
 * wide here, so a longer account number spills past its field instead of being cut.
 */
#include "ftostatus_world.h"

namespace tavrine::reports::ftostatus::testing {
namespace {

constexpr const char* kSerial = "21111111-2222-3333-4444-555555555501";
const std::string kNumber = "Sign_MP1726006_260713FTO_140850_p2w.xml";

struct MessageSerialWindow : FtoStatusWorld {
    MessageSerialWindow() { accountWidth = 14; }
    // Two lines and an amount of 300; its received date is given month-first and appears day-first
    // in the header row.
    Fto fto{kSerial, kNumber, "03/02/2026", 2, "300"};

};

TEST_F(MessageSerialWindow, ListsTheFtoOfTheSerialWithNarrowerColumns) {
    addFto(fto);
    addLine({kSerial, "REF-G1", "SHORT ACCOUNT", "1001", "12345", "100", "P", "03/04/2026", "17"});
    // Seventeen digits overflow the 14-wide account field, and the padding leaves them whole, so
    // the rest of this row shifts right.
    addLine({kSerial, "REF-G2", "LONG ACCOUNT", "1001", "12345678901234567", "200", "P", "03/04/2026", "17"});
    // A full close, which the header row's Processed fully expects.
    closeFto(fto, "03/04/2026", true);

    auto window = view<FrmFTOStatus>(kSerial);

    EXPECT_EQ(report(), crlf(joined(headingBlock(144, 144, true),
                                    std::vector{headerRow("02/03/2026", kNumber, 2, "300", "04/03/2026",
                                                          "Processed fully")},
                                    lineSection(true),
                                    lines("AMBARI S.O", "12345", "SHORT ACCOUNT", "100", "Processed", "REF-G1"),
                                    lines("AMBARI S.O", "12345678901234567", "LONG ACCOUNT", "200", "Processed",
                                          "REF-G2"),
                                    note())));
    EXPECT_TRUE(window->closed());
    EXPECT_EQ(dialogs.reports.size(), 1u);
}

TEST_F(MessageSerialWindow, FtoNotTakenUpSaysSoWithoutALeadingBlank) {
    fto.backup = true;
    addFto(fto);
    // A backup-tray line with no flag, process date or form number and no UpdateChk stamp; it
    // reports as Not Processed, and its office name, longer than the field, comes out cut to 25
    // characters.
    addLine({kSerial, "REF-H1", "WAITING", "1002", "1", "300", "", "", "", false, true});

    // The serial typed after a blank still finds the FTO in the backup tray.
    view<FrmFTOStatus>(std::string(" ") + kSerial);

    EXPECT_EQ(report(), crlf(joined(headingBlock(144, 144, true),
                                    std::vector{headerRow("02/03/2026", kNumber, 2, "300", "", "Not processed")},
                                    lineSection(true),
                                    lines("KOLVAPUR HEAD POST OFFICE", "1", "WAITING", "300", "Not Processed", "REF-H1"),
                                    note())));
}

TEST_F(MessageSerialWindow, SerialOfNoFtoGivesAnEmptyReport) {
    addFto(fto);
    // A serial with no FTO in either table writes an empty report file, shows no message and still
    // closes the window.
    auto window = view<FrmFTOStatus>("21111111-2222-3333-4444-555555555599");
    EXPECT_EQ(report(), "");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(window->closed());
}

}  // namespace
}  // namespace tavrine::reports::ftostatus::testing
