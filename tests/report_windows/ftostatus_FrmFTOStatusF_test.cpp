#include "ftostatus_world.h"

namespace tavrine::reports::ftostatus::testing {
namespace {

constexpr const char* kSerial = "11111111-2222-3333-4444-555555555501";
constexpr const char* kOtherSerial = "11111111-2222-3333-4444-555555555502";
const std::string kNumber = "Sign_MP1737007_050214FTO_677972_050214_060214_p2w.xml";

struct FtoNumberWindow : FtoStatusWorld {
    Fto fto{kSerial, kNumber, "03/02/2026", 3, "1500.50"};

    std::vector<std::string> heading() const { return headingBlock(140, 140, false); }
};

TEST_F(FtoNumberWindow, ProcessedFtoListsEachLineWithItsStatus) {
    addFto(fto);
    addLine({kSerial, "REF-A1", "SITA DEVI", "1001", "1234567890", "250.00", "P", "03/04/2026", "17"});
    addLine({kSerial, "REF-A2", "GOPAL RAO", "1001", "2234567890", "250.50", "P", "03/04/2026", ""});
    addLine({kSerial, "REF-A3", "MEENA BAI", "1001", "3234567890", "1000", "I", "03/04/2026", "17"});
    addFto({kOtherSerial, "Sign_OTHER_FTO_p2w.xml", "03/02/2026", 1, "10"});
    addLine({kOtherSerial, "REF-B1", "OTHER PERSON", "1001", "9", "10", "P", "03/04/2026", "17"});
    closeFto(fto, "03/04/2026", true);

    auto window = view<FrmFTOStatusF>("  " + kNumber + " ");

    EXPECT_EQ(report(), crlf(joined(heading(),
                                    std::vector{headerRow("02/03/2026", kNumber, 3, "1500.5", "04/03/2026",
                                                          "Processed fully")},
                                    lineSection(false),
                                    lines("AMBARI S.O", "1234567890", "SITA DEVI", "250", "Processed", "REF-A1"),
                                    lines("AMBARI S.O", "2234567890", "GOPAL RAO", "250.5", "Incomplete Process", "REF-A2"),
                                    lines("AMBARI S.O", "3234567890", "MEENA BAI", "1000", "Invalid Account Number",
                                          "REF-A3"),
                                    note())));
    ASSERT_EQ(dialogs.reports.size(), 1u);
    EXPECT_EQ(dialogs.reports[0].path, folder / "ftostatus.txt");
    EXPECT_EQ(session.currentReport, folder / "ftostatus.txt");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(window->closed());
}


TEST_F(FtoNumberWindow, ChangedStampsShowStarsAndLongValuesAreCut) {
    addFto(fto);
    addLine({kSerial, "REF-C1", "NO OFFICE PERSON", "9999", "4234567890", "5", "R", "03/04/2026", "17"});
    addLine({kSerial, "REF-C2", "TAMPERED LINE", "1001", "5234567890", "6", "P", "03/04/2026", "17"});
    addLine({kSerial, "REF-C3", "DUPLICATE LINE", "1001", "6234567890", "7", "D", "03/04/2026", "17"});
    addLine({kSerial, "REF-C4-A-REFERENCE-LONGER-THAN-25", "BHAGYALAKSHMI VENKATARAMANAN", "1002",
             "7234567890", "8", "M", "03/04/2026", "17"});
    closeFto(fto, "03/04/2026", false);
    db->execute("update kolvazal.dbo.FilesReceived set clerkname = 'SOMEONE ELSE'");
    db->execute("update kolvazal.dbo.WorkerRecords set RejectionReason = 'changed' where ReferenceNo = 'REF-C2'");

    view<FrmFTOStatusF>(kNumber);

    EXPECT_EQ(report(), crlf(joined(heading(),
                                    std::vector{headerRow("02/03/2026", kNumber, 3, "1500.5", "04/03/2026", "***")},
                                    lineSection(false),
                                    lines("", "4234567890", "NO OFFICE PERSON", "5", "Invalid Dorvani Code", "REF-C1"),
                                    lines("AMBARI S.O", "5234567890", "TAMPERED LINE", "6", "***", "REF-C2"),
                                    lines("AMBARI S.O", "6234567890", "DUPLICATE LINE", "7", "Duplicate", "REF-C3"),
                                    lines("KOLVAPUR HEAD POST OFFICE", "7234567890", "BHAGYALAKSHMI VENKATARAMA", "8",
                                          "Manual Payment", "REF-C4-A-REFERENCE-LONGER"),
                                    note())));
}

TEST_F(FtoNumberWindow, FtoNotTakenUpMarksEveryLineUnlessItsStampIsWrong) {
    fto.tdate2.clear();
    addFto(fto);
    addLine({kSerial, "REF-D1", "FIRST", "1001", "1", "1", "P", "03/04/2026", "17"});
    addLine({kSerial, "REF-D2", "SECOND", "1001", "2", "2", "", "", "", false});
    addLine({kSerial, "REF-D3", "THIRD", "1001", "3", "3", "I", "03/04/2026", "17"});
    db->execute("update kolvazal.dbo.WorkerRecords set Flag = 'P' where ReferenceNo = 'REF-D3'");

    view<FrmFTOStatusF>(kNumber);

    EXPECT_EQ(report(), crlf(joined(heading(), std::vector{headerRow("", kNumber, 3, "1500.5", "", "Not processed")},
                                    lineSection(false),
                                    lines("AMBARI S.O", "1", "FIRST", "1", " Not Processed", "REF-D1"),
                                    lines("AMBARI S.O", "2", "SECOND", "2", " Not Processed", "REF-D2"),
                                    lines("AMBARI S.O", "3", "THIRD", "3", "***", "REF-D3"), note())));
}

TEST_F(FtoNumberWindow, FtoInTheBackupTrayIsFoundLikeOneInTheMainTables) {
    fto.backup = true;
    addFto(fto);
    addLine({kSerial, "REF-E1", "BACKED UP", "1001", "1", "99.99", "P", "03/04/2026", "17", true, true});
    closeFto(fto, "03/04/2026", true);

    view<FrmFTOStatusF>(kNumber);

    EXPECT_EQ(report(), crlf(joined(heading(),
                                    std::vector{headerRow("02/03/2026", kNumber, 3, "1500.5", "04/03/2026",
                                                          "Processed fully")},
                                    lineSection(false),
                                    lines("AMBARI S.O", "1", "BACKED UP", "99.99", "Processed", "REF-E1"), note())));
}

TEST_F(FtoNumberWindow, FtoWithoutLinesHasNoLineSection) {
    addFto(fto);
    closeFto(fto, "03/04/2026", true);

    view<FrmFTOStatusF>(kNumber);

    EXPECT_EQ(report(), crlf(joined(heading(), std::vector{headerRow("02/03/2026", kNumber, 3, "1500.5", "04/03/2026",
                                                                     "Processed fully")})));
}

TEST_F(FtoNumberWindow, NullAmountsPrintBlankInTheirFields) {
    fto.amount = "NULL";
    addFto(fto);
    addLine({kSerial, "REF-N1", "NO AMOUNT", "1001", "1", "NULL", "P", "03/04/2026", "17"});
    closeFto(fto, "03/04/2026", true);

    view<FrmFTOStatusF>(kNumber);

    EXPECT_EQ(report(), crlf(joined(heading(),
                                    std::vector{headerRow("02/03/2026", kNumber, 3, "", "04/03/2026", "Processed fully")},
                                    lineSection(false), lines("AMBARI S.O", "1", "NO AMOUNT", "", "Processed", "REF-N1"),
                                    note())));
}

TEST_F(FtoNumberWindow, NumberThatFindsNoFtoShowsAnEmptyReport) {
    addFto(fto);
    addLine({kSerial, "REF-F1", "ANY", "1001", "1", "1", "P", "03/04/2026", "17"});
    for (const std::string typed : {"Sign_NO_SUCH_FTO_p2w.xml", "Sign_O'Brien_p2w.xml", "' or 1=1 --"}) {
        dialogs.reports.clear();
        auto window = view<FrmFTOStatusF>(typed);
        EXPECT_EQ(report(), "") << typed;
        ASSERT_EQ(dialogs.reports.size(), 1u) << typed;
        EXPECT_EQ(dialogs.reports[0].text, "") << typed;
        EXPECT_TRUE(window->closed()) << typed;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FtoNumberWindow, BlankValueIsAskedForAgain) {
    auto window = view<FrmFTOStatusF>("    ");
    EXPECT_EQ(dialogs.messages, (std::vector<testsupport::ShownMessage>{
                                    {"Serial Number should not be blank...       ", "Data transfer", forms::Icon::Information}}));
    EXPECT_EQ(window->focus(), "TxtFilePath");
    EXPECT_FALSE(window->closed());
    EXPECT_FALSE(std::filesystem::exists(folder / "ftostatus.txt"));
    EXPECT_TRUE(dialogs.reports.empty());
}

TEST_F(FtoNumberWindow, DatabaseFailureNamesTheStatementAndKeepsTheWindowOpen) {
    addFto(fto);
    db->execute("drop table kolvazal.dbo.pos");

    auto window = view<FrmFTOStatusF>(kNumber);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    const auto& shown = dialogs.messages[0];
    EXPECT_EQ(shown.title, "DV - Utility");
    EXPECT_EQ(shown.icon, forms::Icon::Critical);
    EXPECT_NE(shown.text.find("where msgserial  ='" + std::string(kSerial) + "'"), std::string::npos) << shown.text;
    EXPECT_TRUE(shown.text.ends_with("kolvazal.dbo.pos) b on a.pocode = b.pocode Contact bridge.support@dorvanipost.example"))
        << shown.text;
    EXPECT_FALSE(window->closed());
    EXPECT_TRUE(window->control("CmdExit").enabled);
    EXPECT_TRUE(dialogs.reports.empty());
}

TEST_F(FtoNumberWindow, ExitClosesWithoutAReport) {
    FrmFTOStatusF window(session, dialogs);
    window.load();
    EXPECT_EQ(window.caption, "Tracking of FTO Status by FTO Number ");
    EXPECT_EQ(window.control("CmdUploadData").caption, "&View");
    window.click("CmdExit");
    EXPECT_TRUE(window.closed());
    EXPECT_FALSE(std::filesystem::exists(folder / "ftostatus.txt"));
}

}  // namespace
}  // namespace tavrine::reports::ftostatus::testing
