// A finished day broken into every state an interrupted processed-data update (or a session cut
// off, or steps run by hand) can leave, then brought back: the repair as `repair-improper` runs it
// (the main window's start-up, then the repair, which ends the program), the program opened again,
// and the held-up window for the lines the repair cannot settle. Nothing is lost or paid twice,
// every FTO whose lines all carry a status is closed with valid stamps, and a second repair
// changes nothing.
#include <gtest/gtest.h>

#include <map>

#include "CycleWorld.h"
#include "RepairWorld.h"
#include "app/mainwin/MainMenu.h"
#include "app/mainwin/StartupChecks.h"
#include "common/Text.h"
#include "cycle/correction/FrmCorrectAcNo.h"
#include "cycle/extraction/FrmWrongcode.h"
#include "cycle/heldup/FrmUpdatePOname.h"
#include "cycle/improper/FrmImproper.h"
#include "cycle/ttum/FrmGenerate.h"
#include "cycle/update/FrmUpdate.h"
#include "db/Stamps.h"
#include "support/TableSnapshot.h"

namespace tavrine::cycle {
namespace {

const std::string kLineStamp(db::stamp::kLine);
const std::string kFtoStamp(db::stamp::kFto);

struct InterruptedDay : CycleWorld, ::testing::Test {
    testing::EndingShell shell;
    app::FixedShortDateFormat dayMonthYear{"dd/MM/yyyy"};
    forms::Form mainWindow{"LodgeMain", "main", dialogs};
    std::vector<std::size_t> broken;  // FTOs in the order the states below break them

    InterruptedDay() : CycleWorld(CycleWorldOptions{.lines = 90, .seed = 41}) { mainWindow.menus = app::mainMenuBar(); }

    std::string q(std::size_t fto) const { return sql::quoted(ftos.headers.at(fto).msgSerial); }
    std::int64_t count(const std::string& statement) { return sql::queryScalar(*db, statement).toInteger(); }
    void run(const std::string& statement) { db->execute(statement); }

    template <class Window>
    std::unique_ptr<Window> open() {
        auto window = std::make_unique<Window>(session, dialogs);
        window->load();
        return window;
    }

    void finishTheDay() {
        open<FrmWrongcode>()->click(extraction::ctl::kExtract);
        open<FrmCorrectAcNo>()->click(correction::ctl::kUpdate);
        auto generate = open<FrmGenerate>();
        generate->pressEnter(ttum::ctl::kDate);
        generate->click(ttum::ctl::kGenerate);
        dialogs.yes(update::kFilesUploaded).yes(update::kNoMoreFiles);
        ASSERT_EQ(updateAsOperator(*open<FrmUpdate>()), update::UpdateOutcome::Completed);
    }

    // The main window's start-up checks and repairs, as every opening of the program runs them.
    void startUp() {
        app::MainWindowServices services{
            dialogs, dayMonthYear, session.currentUser, folder.path(),
            [this]() -> sql::Connection& { return *db; }, [] {}, [] { return true; },
            [](sql::Connection&) {}, [] {}, {}};
        ASSERT_EQ(app::StartupChecks(services, mainWindow).run(), app::StartupOutcome::Ready);
    }

    // What `repair-improper` does: the program opens, then Solve, which ends the program.
    improper::RepairChanges repairImproper() {
        startUp();
        shell.ended = false;
        FrmImproper window(session, dialogs, shell);
        window.load();
        window.click(improper::ctl::kSolve);
        EXPECT_TRUE(shell.ended) << dialogs.messageTexts().back();
        return window.changes().value_or(improper::RepairChanges{});
    }

    // Each line's status and reason, by reference.
    std::map<std::string, std::string> outcomes() {
        std::map<std::string, std::string> out;
        auto rows = db->query("select ReferenceNo, isnull(Flag,'-') + '|' + rtrim(isnull(RejectionReason,'')) from "
                              "kolvazal.dbo.WorkerRecords");
        while (rows->next()) out[trimmed(rows->at(0).toText())] = rows->at(1).toText();
        return out;
    }

    std::string snapshot() {
        return testsupport::tablesAsText(*db, {"select * from kolvazal.dbo.FilesReceived order by MsgSerial",
                                               "select * from kolvazal.dbo.WorkerRecords order by MsgSerial, ReferenceNo",
                                               "select * from kolvazal.dbo.TavrineTransactions order by ReferenceNo"});
    }

    // FTOs closed by the day with at least `lines` lines (two by default), the next one on each call.
    std::size_t nextFto(std::int64_t lines = 2) {
        for (std::size_t fto = broken.empty() ? 0 : broken.back() + 1; fto < ftos.headers.size(); ++fto)
            if (count("select count(*) from kolvazal.dbo.WorkerRecords where MsgSerial = " + q(fto)) >= lines &&
                count("select count(*) from kolvazal.dbo.FilesReceived where Flag = 'P' and MsgSerial = " + q(fto)) ==
                    1) {
                broken.push_back(fto);
                return fto;
            }
        throw std::runtime_error("the day has too few closed FTOs");
    }

    void openHeader(std::size_t fto, const std::string& dateUpd = "null", const std::string& updChk = "null") {
        run("update kolvazal.dbo.FilesReceived set Flag = null, DateUpd = " + dateUpd + ", UpdChk = " + updChk +
            ", cntrname = null, clerkname = null, Formno = null where MsgSerial = " + q(fto));
        run("update kolvazal.dbo.WorkerRecords set Formno = null where MsgSerial = " + q(fto));
    }

    // Every FTO without a second serial whose lines all carry a status: header flagged, dated
    // and stamped; lines stamped.
    std::int64_t completeButNotClosed() {
        return count("select count(*) from kolvazal.dbo.FilesReceived f where MsgSerial2 is null and NumberRecd = "
                     "(select count(*) from kolvazal.dbo.WorkerRecords w where w.MsgSerial = f.MsgSerial and w.Flag "
                     "is not null and w.Flag <> 'E' and w.UpdateChk = " + kLineStamp +
                     ") and (f.Flag is null or f.Flag <> 'P' or f.DateUpd is null or f.DateUpd = '01/01/1900' or "
                     "f.UpdChk is null or f.UpdChk <> " + kFtoStamp + ")");
    }
    std::int64_t badLineStamps() {
        return count("select count(*) from kolvazal.dbo.WorkerRecords where Flag is not null and (UpdateChk is null "
                     "or UpdateChk <> " + kLineStamp + ")");
    }
};

TEST_F(InterruptedDay, EveryBrokenStateIsRepairedWithoutLosingOrPayingTwice) {
    finishTheDay();
    ASSERT_EQ(completeButNotClosed(), 0);
    const auto finished = outcomes();
    const auto history = count("select count(*) from kolvazal.dbo.TavrineTransactions");
    const std::string yesterday = monthFirst(testing::shifted(dateOf(today), -1));

    // Lines back without a status after the copy into the history, header un-dated by the update.
    const auto unwritten = nextFto();
    run("update kolvazal.dbo.WorkerRecords set Flag = null, RejectionReason = null, ProcessDate = null, UpdateChk = "
        "null where MsgSerial = " + q(unwritten));
    openHeader(unwritten);
    // Lines at 'E', copied while their transaction still waited.
    const auto waiting = nextFto();
    run("update kolvazal.dbo.WorkerRecords set Flag = 'E', UpdateChk = null where MsgSerial = " + q(waiting));
    openHeader(waiting);
    // Written back and sealed, header never closed.
    const auto notClosed = nextFto();
    openHeader(notClosed);
    // Line stamps missing in a closed FTO; a closed header without its stamp.
    const auto noLineStamps = nextFto();
    run("update kolvazal.dbo.WorkerRecords set UpdateChk = null where MsgSerial = " + q(noLineStamps));
    const auto noHeaderStamp = nextFto();
    run("update kolvazal.dbo.FilesReceived set UpdChk = null where MsgSerial = " + q(noHeaderStamp));
    // A sealed header dated with the placeholder.
    const auto placeholder = nextFto();
    openHeader(placeholder, "'01/01/1900'", "17");
    run("update kolvazal.dbo.WorkerRecords set Formno = 1 where MsgSerial = " + q(placeholder));
    // Sealed lines of two processing days, the header sealed but not closed.
    const auto twoDays = nextFto();
    openHeader(twoDays, "null", "23");
    run("update kolvazal.dbo.WorkerRecords set Formno = 1 where MsgSerial = " + q(twoDays));
    run("update kolvazal.dbo.WorkerRecords set ProcessDate = '" + yesterday + "' where ReferenceNo = (select top 1 "
        "ReferenceNo from kolvazal.dbo.WorkerRecords where MsgSerial = " + q(twoDays) + " order by ReferenceNo)");
    run("update kolvazal.dbo.WorkerRecords set UpdateChk = " + kLineStamp + " where MsgSerial = " + q(twoDays));
    // A header given a second serial while it had no status.
    const auto secondSerial = nextFto();
    run("update kolvazal.dbo.FilesReceived set MsgSerial2 = MsgSerial, Flag = null, RejectionReason = null where "
        "MsgSerial = " + q(secondSerial));
    // Two lines reopened that have no history row: only the held-up window can settle them. The
    // FTO has other lines, which the repair completes.
    const auto heldUp = nextFto(3);
    std::vector<std::string> reopened;
    {
        auto rows = db->query("select top 2 ReferenceNo from kolvazal.dbo.WorkerRecords where MsgSerial = " +
                              q(heldUp) + " order by ReferenceNo");
        while (rows->next()) reopened.push_back(trimmed(rows->at(0).toText()));
    }
    for (const auto& reference : reopened) {
        run("update kolvazal.dbo.WorkerRecords set Flag = null, RejectionReason = null, ProcessDate = null, "
            "UpdateChk = null, Formno = null where ReferenceNo = " + sql::quoted(reference));
        run("delete from kolvazal.dbo.TavrineTransactions where ReferenceNo = " + sql::quoted(reference));
    }
    ASSERT_GT(completeButNotClosed() + badLineStamps(), 0);

    const auto first = repairImproper();
    // The lines without a status, the lines at 'E' and the reopened FTO's other lines.
    EXPECT_EQ(first.incompleteFtos, 3);
    EXPECT_GE(first.datedHeaders, 1);     // the header dated with the placeholder among them
    EXPECT_EQ(first.finishedHeaders, 0);  // the start-up gave the second-serial header its status first
    startUp();  // the repair ended the program; the operator opens it again
    EXPECT_EQ(completeButNotClosed(), 0);
    EXPECT_EQ(badLineStamps(), 0);
    auto repaired = outcomes();
    for (const auto& reference : reopened) {
        EXPECT_EQ(repaired[reference], "-|") << reference;
        repaired[reference] = finished.at(reference);
    }
    EXPECT_EQ(repaired, finished);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTransactions"),
              history - static_cast<std::int64_t>(reopened.size()));
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.FilesReceived where MsgSerial = " + q(placeholder) +
                    " and DateUpd = '" + monthFirst(dateOf(today)) + "'"),
              1);

    const std::string afterRepair = snapshot();
    repairImproper();
    EXPECT_EQ(snapshot(), afterRepair);

    // The held-up window settles the reopened lines and the FTO is closed again.
    FrmUpdatePOname window(session, dialogs);
    window.load();
    const auto& listedFtos = window.control(heldup::ctl::kFto).items;
    ASSERT_NE(std::find(listedFtos.begin(), listedFtos.end(), ftos.headers[heldUp].ftoNumber), listedFtos.end());
    dialogs.yes("After updating you can't able to modify. Update Now? ");
    ASSERT_TRUE(settleAsOperator(window, ftos.headers[heldUp].ftoNumber, dateOf(today), {}));
    EXPECT_EQ(outcomes().at(reopened[0]), "P|");
    EXPECT_EQ(completeButNotClosed(), 0);
    EXPECT_EQ(badLineStamps(), 0);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.WorkerRecords where Flag is null"), 0);
}

}  // namespace
}  // namespace tavrine::cycle
