// The double-payment report and the FTOs received twice.
#include "reports/exceptions/FrmDuplicateFTORecd.h"
#include "reports/exceptions/FrmDuplicatePaid.h"

#include "exceptions_world.h"

namespace tavrine::reports::exceptions::testing {
namespace {

struct DuplicatePayments : ::testing::Test {
    ExceptionWorld world;

    DuplicatePayments() {
        world.header("'2026-12-01'", 1, "FTOA", "4", "40", "NULL", "'P'", "'2026-12-02'");
        world.header("'2026-11-01'", 2, "FTOB", "1", "10", "NULL", "'P'", "'2026-11-02'", "FilesReceived_archive");
        // R1 paid in the current and in the archived tray.
        world.line(1, "R1", "ANNA", "PO1", "10.50", "'P'", "'2026-12-02'", "222");
        world.line(2, "R1", "ANNA B", "PO2", "0.50", "'P'", "'2026-11-02'", "111", "WorkerRecords_archive");
        // R2 paid once; R3 paid once and rejected once: neither listed.
        world.line(1, "R2", "BEN", "PO1", "5", "'P'", "'2026-12-02'", "333");
        world.line(1, "R3", "CAT", "PO1", "5", "'P'", "'2026-12-02'", "444");
        world.line(1, "R3", "CAT", "PO1", "5", "'I'", "NULL", "444");
    }

    std::string run(const char* option) {
        return reportOf<FrmDuplicatePaid>(world, kDuplicatePaymentFile, [option](FrmDuplicatePaid& w) {
            if (option) w.click(option);
        });
    }
};

std::vector<std::string> heading(const std::string& words) {
    return {" Office Name :  - ",
            "",
            "Double payment made on FTO as on 08/12/2026 Order By " + words,
            dashes(166),
            " Reference Number              | Pocode        | Processed |Dorvanipost |         Holder Name            "
            "| Amount   |          FTONumber        ",
            "                               |               |   Date    |Account No. |                                "
            "|          |                              ",
            dashes(166)};
}

std::string row(const std::string& ref, const std::string& po, const std::string& day, const std::string& account,
                const std::string& name, const std::string& amount, const std::string& fto) {
    return L(ref, 32) + L(po, 16) + L(day, 13) + L(account, 13) + L(name, 32) + R(amount, 10) + "  " + fto;
}

TEST_F(DuplicatePayments, EveryLineOfAReferencePaidTwiceInEitherTray) {
    const std::string current = row("R1", "PO1", "02/12/2026", "222", "ANNA", "10.50", "FTOA");
    const std::string archived = row("R1", "PO2", "02/11/2026", "111", "ANNA B", ".50", "FTOB");
    auto byAccount = heading("Account Numberwise");
    byAccount.insert(byAccount.end(), {archived, current, dashes(166)});
    EXPECT_EQ(run(nullptr), fileOf(byAccount));

    auto byFto = heading("FTONumberwise");
    byFto.insert(byFto.end(), {current, archived, dashes(166)});
    EXPECT_EQ(run(ctl::kOption3), fileOf(byFto));
}

TEST_F(DuplicatePayments, LongValuesAreCutAndNoneLeavesAnEmptyReport) {
    const std::string ref(40, '9');
    world.line(1, ref, std::string(40, 'N'), "PO1", "1", "'P'", "'2026-12-02'", "123456789012345");
    world.line(2, ref, "M", "PO1", "1", "'P'", "'2026-11-02'", "5", "WorkerRecords_archive");
    const std::string text = run(ctl::kOption2);
    EXPECT_NE(text.find(row(ref.substr(0, 30), "PO1", "02/12/2026", "123456789012", std::string(30, 'N'), "1.00",
                            "FTOA") + "\r\n"),
              std::string::npos);

    world.run("delete from kolvazal.dbo.WorkerRecords_archive");
    EXPECT_EQ(run(nullptr), "");
    EXPECT_EQ(world.dialogs.reports.size(), 2u);
}

struct DoubleFtos : ::testing::Test {
    ExceptionWorld world;
    const std::string base = std::string(35, 'F');

    DoubleFtos() {
        // The same first 35 characters: open now, processed in the archive, and in the backup tray.
        world.header("'2026-12-05'", 1, base + "-NEW", "3", "30.5", "NULL", "NULL", "NULL");
        world.header("'2026-11-05'", 2, base + "-OLD", "2", "20", "NULL", "'P'", "'2026-11-06'", "FilesReceived_archive");
        world.header("'2026-10-05'", 3, base, "1", "0.5", "NULL", "NULL", "'2026-10-06'", "FilesReceivedback");
        // A 34-character match is another FTO.
        world.header("'2026-12-05'", 4, std::string(34, 'F') + "X", "1", "1", "NULL", "NULL", "NULL");
    }
};

TEST_F(DoubleFtos, ListsTheOpenDuplicateAndReportsEveryReceipt) {
    FrmDuplicateFTORecd window(world.session, world.dialogs);
    window.load();
    const auto& list = window.control(ctl::kFtoNumber);
    EXPECT_EQ(list.items, std::vector<std::string>{base + "-NEW"});
    EXPECT_EQ(list.text, base + "-NEW");
    EXPECT_TRUE(list.enabled);
    window.pressEnter(ctl::kFtoNumber);
    EXPECT_TRUE(window.control(ctl::kOk).enabled);
    window.click(ctl::kOk);
    EXPECT_TRUE(window.closed());
    const std::vector<std::string> expected{
        "",
        "Double FTO received for FTO Number : " + base + "-NEW",
        dashes(105),
        " FTONumber                                            |  Date    |No. of| Amount     | Processed |Flag   ",
        "                                                      |of receipt|Trans.|            |  Date     |       ",
        dashes(105),
        L(base + "-OLD", 55) + L("05/11/2026", 13) + R("2", 4) + R("20.00", 13) + "  " + L("06/11/2026", 13) + "P",
        L(base, 55) + L("05/10/2026", 13) + R("1", 4) + R(".50", 13) + "  " + L("06/10/2026", 13),
        L(base + "-NEW", 55) + L("05/12/2026", 13) + R("3", 4) + R("30.50", 13) + "  " + L("", 13),
    };
    EXPECT_EQ(world.report(kDoubleFtoFile), fileOf(expected));
}

TEST_F(DoubleFtos, BlankNumberNoReceiptAndNoDuplicate) {
    {
        FrmDuplicateFTORecd window(world.session, world.dialogs);
        window.load();
        window.edit(ctl::kFtoNumber, "  ");
        window.pressEnter(ctl::kFtoNumber);
        EXPECT_EQ(world.dialogs.messages.back().text, kBlankFtoMessage);
        EXPECT_FALSE(window.control(ctl::kOk).enabled);
        // A number with no receipt writes nothing and closes.
        window.edit(ctl::kFtoNumber, "NOSUCH'FTO");
        window.pressEnter(ctl::kFtoNumber);
        window.click(ctl::kOk);
        EXPECT_TRUE(window.closed());
        EXPECT_FALSE(std::filesystem::exists(world.folder / kDoubleFtoFile));
    }
    world.run("delete from kolvazal.dbo.FilesReceivedback");
    world.run("delete from kolvazal.dbo.FilesReceived_archive");
    FrmDuplicateFTORecd window(world.session, world.dialogs);
    window.load();
    EXPECT_EQ(world.dialogs.messages.back().text, kNoDuplicateFtoMessage);
    EXPECT_EQ(world.dialogs.messages.back().title, "Export NIC Data");
    EXPECT_TRUE(window.control(ctl::kFtoNumber).items.empty());
}

}  // namespace
}  // namespace tavrine::reports::exceptions::testing
