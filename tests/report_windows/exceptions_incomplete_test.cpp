// Incomplete FTOs and the stamp check of the complete ones.
#include "reports/exceptions/FrmIncomplete.h"

#include <sstream>

#include "app/settings/TextEncoding.h"
#include "exceptions_world.h"

namespace tavrine::reports::exceptions::testing {
namespace {

const char* const kHeaderStamp =
    "Binary_checksum(MsgSerial,flag,dateupd,rejectionreason,cntrname,clerkname, 'RT58KLOVW@PZMXQ')";
const char* const kLineStamp = "Binary_checksum(MsgSerial, ReferenceNo,flag,processdate,rejectionreason, 'RT58KLOVW@PZMXQ')";

struct IncompleteFtos : ::testing::Test {
    ExceptionWorld world;

    IncompleteFtos() {
        // Incomplete: three received, one processed, one returned, one without a status.
        world.header("'2026-12-01'", 1, "FTO1", "3", "13", "NULL", "'P'", "'2026-12-02'");
        world.line(1, "R11", "A", "PO1", "10", "'P'", "'2026-12-02'", "1");
        world.line(1, "R12", "B", "PO1", "2", "'I'", "'2026-12-02'", "2");
        world.line(1, "R13", "C", "PO1", "1", "NULL", "NULL", "3");
        // Complete with its header stamp intact: a wrong line stamp is not looked at.
        world.header("'2026-12-03'", 2, "FTO2", "1", "5", "NULL", "'P'", "'2026-12-04'");
        world.line(2, "R21", "D", "PO1", "5", "'P'", "'2026-12-04'", "4");
        // Complete with a broken header stamp: it and its broken line go into the discrepancy file.
        world.header("'2026-12-05'", 3, "FTO3", "2", "7", "NULL", "'P'", "'2026-12-06'");
        world.line(3, "R31", "E", "PO1", "3", "'P'", "'2026-12-06'", "5");
        world.line(3, "R32", "F", "PO1", "4", "'P'", "'2026-12-06'", "6");
        // Complete and never stamped.
        world.header("'2026-12-07'", 4, "FTO4", "1", "1", "NULL", "'P'", "'2026-12-08'");
        world.line(4, "R41", "G", "PO1", "1", "'P'", "'2026-12-08'", "7");

        world.run(std::string("update kolvazal.dbo.FilesReceived set UpdChk = ") + kHeaderStamp +
                  " where FTONumber in ('FTO1', 'FTO2')");
        world.run("update kolvazal.dbo.FilesReceived set UpdChk = 12345 where FTONumber = 'FTO3'");
        world.run(std::string("update kolvazal.dbo.WorkerRecords set UpdateChk = ") + kLineStamp);
        world.run("update kolvazal.dbo.WorkerRecords set UpdateChk = 1 where ReferenceNo in ('R21', 'R32')");
    }

    std::vector<std::string> decodedDiscrepancies() const {
        std::istringstream lines(world.report(kStampDiscrepancyFile));
        std::vector<std::string> decoded;
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            decoded.push_back(app::DecodeText(line, app::kStoreShift, line.size()));
        }
        return decoded;
    }
};

TEST_F(IncompleteFtos, ListsTheIncompleteAndEncodesBrokenStamps) {
    const std::string text = reportOf<FrmIncomplete>(world, kIncompleteFile);
    const std::vector<std::string> expected{
        " Office Name :  - ",
        "",
        "Incomplete Processed FTO's held up as on 08/12/2026 Order By FTO Numberwise",
        dashes(143),
        " Received  |                                                        |    Received      |  Accounted      "
        "|   Returned       |  Un Processed   |Processed | ",
        "   Date    |         FTO Number                                     |------------------|-----------------"
        "|------------------|-----------------|  Date    | ",
        "           |                                                        | Nos  |    Amount | Nos |     Amount"
        "| Nos |      Amount| Nos |     Amount|          |",
        dashes(143),
        L("01/12/2026", 13) + L("FTO1", 72) + R("3", 5) + R("13", 13) + R("1", 5) + R("10", 13) + R("1", 5) +
            R("2", 13) + R("1", 5) + R("1", 13) + "  02/12/2026",
    };
    EXPECT_EQ(text, fileOf(expected));

    const auto decoded = decodedDiscrepancies();
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_NE(decoded[0].find(serial(3)), std::string::npos);
    EXPECT_NE(decoded[0].find(",12345,"), std::string::npos);
    EXPECT_EQ(decoded[0].rfind("2026-12-05 00:00:00.000," + serial(3) + ",2,7,", 0), 0u);
    EXPECT_EQ(decoded[1].rfind("R32,F,PO1,4,P,", 0), 0u);

    ASSERT_EQ(world.dialogs.messages.size(), 2u);
    EXPECT_EQ(world.dialogs.messages[0].text, discrepancyMessage());
    EXPECT_EQ(world.dialogs.messages[1].text, kRunDiagnosticMessage);
    EXPECT_EQ(world.dialogs.messages[1].title, "");
    EXPECT_EQ(world.dialogs.reports.size(), 1u);
}

TEST_F(IncompleteFtos, NothingWrongLeavesBothFilesEmpty) {
    world.run("delete from kolvazal.dbo.FilesReceived where FTONumber in ('FTO1', 'FTO3')");
    EXPECT_EQ(reportOf<FrmIncomplete>(world, kIncompleteFile), "");
    EXPECT_EQ(world.report(kStampDiscrepancyFile), "");
    EXPECT_TRUE(world.dialogs.messages.empty());
    EXPECT_EQ(world.dialogs.reports.size(), 1u);
}

}  // namespace
}  // namespace tavrine::reports::exceptions::testing
