// The processed-data update: guards, both modes, write-back and stamps, FTO closing, and a
// failure at any statement leaving the tables as they were.
#include <gtest/gtest.h>

#include "DayEndWorld.h"
#include "FailingConnection.h"
#include "app/shell/Connect.h"
#include "cycle/update/FrmUpdate.h"
#include "cycle/update/UpdateWork.h"
#include "db/Stamps.h"

namespace tavrine::cycle {
namespace {

using forms::Icon;
using testing::DayEndWorld;
using testsupport::ShownMessage;
namespace ctl = update::ctl;

// The texts as the operator reads them.
const std::string kFilesUploaded = "Before using this option kindly ensure that TTUM files were succesfully uploaded  ";
const std::string kGenerateFilesFirst = "Use Correct Update A/c Status , Generate TTUM File and then use this option..";
const std::string kNoDataToUpload = "No Data exists for this date to Upload ..";
const std::string kNoMoreFiles = "After Updation you can't able to generate TTUM files";
const std::string kNotCompleted = "Update not happened correctly contact zuvo velmora for solution ";
const std::string kUpdated =
    "Updatad sucessfully. Don't forget to process the Pending Transactions in the FTOs through Dorvanipost for Non "
    "Tavrine Offices";

const ShownMessage kUpdatedMessage{kUpdated, "Info Data", Icon::Information};
const ShownMessage kNotCompletedMessage{kNotCompleted, "Info Data", Icon::Information};

struct UpdateWindow : DayEndWorld, ::testing::Test {
    std::unique_ptr<FrmUpdate> open() {
        auto window = std::make_unique<FrmUpdate>(session, dialogs);
        window->load();
        return window;
    }

    void update(FrmUpdate& window, std::chrono::year_month_day day) {
        ASSERT_TRUE(window.select(ctl::kDate, dayFirst(day)));
        ASSERT_TRUE(window.pressEnter(ctl::kDate));
        dialogs.yes(kFilesUploaded).yes(kNoMoreFiles);
        ASSERT_TRUE(window.click(ctl::kUpdate));
    }

    void updateOnce(std::chrono::year_month_day day) {
        auto window = open();
        update(*window, day);
    }

    std::string flagOf(const std::string& reference) {
        return text("select isnull(Flag,'-') + '|' + isnull(RejectionReason,'') from kolvazal.dbo.WorkerRecords "
                    "where ReferenceNo = " + sql::quoted(reference));
    }

    std::int64_t badLineStamps() {
        return count("select count(*) from kolvazal.dbo.WorkerRecords where UpdateChk is not null and UpdateChk <> " +
                     std::string(db::stamp::kLine));
    }

    bool closed(std::size_t fto) {
        return count("select count(*) from kolvazal.dbo.FilesReceived where Flag = 'P' and cntrname = 'Bridge' and "
                     "Formno = 1 and DateUpd is not null and UpdChk = " + std::string(db::stamp::kFto) +
                     " and MsgSerial = " + sql::quoted(serial(fto))) == 1 &&
               count("select count(*) from kolvazal.dbo.WorkerRecords where (Formno is null or Formno <> 1) and "
                     "MsgSerial = " + sql::quoted(serial(fto))) == 0;
    }
};

TEST_F(UpdateWindow, NothingToCompleteOffersNoDate) {
    auto window = open();
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{kNoDataToUpload, "Info Data", Icon::Information}}));
    EXPECT_FALSE(window->control(ctl::kDate).enabled);
    EXPECT_TRUE(window->control(ctl::kDate).items.empty());
    EXPECT_FALSE(window->control(ctl::kUpdate).enabled);
}

TEST_F(UpdateWindow, UpdateNeedsEnterInTheDateBoxFirst) {
    stage(0, today);
    auto window = open();
    EXPECT_EQ(window->control(ctl::kDate).items, std::vector<std::string>{dayFirst(today)});
    EXPECT_EQ(window->control(ctl::kDate).text, dayFirst(today));
    EXPECT_FALSE(window->click(ctl::kUpdate));
    update(*window, today);
    EXPECT_FALSE(window->control(ctl::kUpdate).enabled);
    EXPECT_TRUE(window->control(ctl::kExit).enabled);
}

TEST_F(UpdateWindow, ADayIsWrittenBackStampedAndItsFtosClosed) {
    const auto first = stage(0, today);
    const auto second = stage(1, today, 2);
    const auto rejected = stage(2, today, 0, "I", "Account Closed");
    updateOnce(today);

    EXPECT_EQ(dialogs.messages, std::vector<ShownMessage>{kUpdatedMessage});
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTrantemp"), 0);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTransactions"),
              static_cast<std::int64_t>(first.size() + second.size() + rejected.size()));
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTransactions where ProcessedDate is null"), 0);
    for (const auto& line : first) EXPECT_EQ(flagOf(line.reference), "P|");
    for (const auto& line : rejected) EXPECT_EQ(flagOf(line.reference), "I|Account Closed");
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.WorkerRecords where ProcessDate is null and MsgSerial in (" +
                    sql::quoted(serial(0)) + "," + sql::quoted(serial(2)) + ")"),
              0);
    EXPECT_EQ(badLineStamps(), 0);
    for (std::size_t fto : {0u, 1u, 2u}) EXPECT_TRUE(closed(fto)) << fto;
    EXPECT_FALSE(closed(3));
    EXPECT_EQ(text("select clerkname from kolvazal.dbo.FilesReceived where MsgSerial = " + sql::quoted(serial(0))),
              "RAVI KUMAR");
}

TEST_F(UpdateWindow, GuardsAndDeclinedConfirmationsWriteNothing) {
    stage(0, today, std::nullopt);
    auto window = open();
    const std::string before = snapshot();
    window->pressEnter(ctl::kDate);
    window->click(ctl::kUpdate);
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{{kGenerateFilesFirst, "Info Data", Icon::Information}}));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(snapshot(), before);

    db->execute("update kolvazal.dbo.TavrineTrantemp set filenumber = 1");
    const std::string split = snapshot();
    for (auto answers : {std::vector<forms::Answer>{forms::Answer::No},
                         std::vector<forms::Answer>{forms::Answer::Yes, forms::Answer::No}}) {
        for (auto a : answers) dialogs.answer(a);
        window->pressEnter(ctl::kDate);
        window->click(ctl::kUpdate);
        dialogs.expectAllUsed();
        EXPECT_EQ(snapshot(), split);
        EXPECT_TRUE(window->control(ctl::kExit).enabled);
        EXPECT_FALSE(window->control(ctl::kUpdate).enabled);
    }
}

TEST_F(UpdateWindow, TwoPreparedDatesCompleteInTwoRunsWithoutCopyingTwice) {
    const auto yesterday = testing::shifted(today, -1);
    const auto older = stage(0, yesterday);
    const auto newer = stage(1, today);
    auto window = open();
    EXPECT_EQ(window->control(ctl::kDate).items.size(), 2u);
    update(*window, today);
    EXPECT_EQ(dialogs.messages, std::vector<ShownMessage>{kNotCompletedMessage});
    EXPECT_EQ(flagOf(newer[0].reference), "-|");
    EXPECT_FALSE(closed(1));

    // A second run in the same opening works on the history, where the lines now are.
    update(*window, yesterday);
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{kNotCompletedMessage, kUpdatedMessage}));
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTransactions"),
              static_cast<std::int64_t>(older.size() + newer.size()));
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTrantemp"), 0);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTransactions where Status <> 'P'"), 0);
    for (const auto& line : older) EXPECT_EQ(flagOf(line.reference), "P|");
    for (const auto& line : newer) EXPECT_EQ(flagOf(line.reference), "P|");
    EXPECT_TRUE(closed(0));
    EXPECT_TRUE(closed(1));
    EXPECT_EQ(badLineStamps(), 0);

    // The next opening finds nothing left.
    dialogs.messages.clear();
    open();
    EXPECT_EQ(dialogs.messages.at(0).text, kNoDataToUpload);
}

TEST_F(UpdateWindow, ReopenedAfterAPartialRunTheWindowListsTheOtherDateFromTheHistory) {
    const auto yesterday = testing::shifted(today, -1);
    stage(0, yesterday);
    stage(1, today);
    updateOnce(today);
    auto window = open();
    EXPECT_EQ(window->control(ctl::kDate).items, std::vector<std::string>{dayFirst(yesterday)});
    update(*window, yesterday);
    EXPECT_EQ(dialogs.messages.back(), kUpdatedMessage);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTrantemp"), 0);
}

TEST_F(UpdateWindow, WideMatchForStagedLinesNarrowForOlderHistoryLines) {
    // A record already holding its core-banking number, staged today.
    const auto staged = stage(0, today);
    db->execute("update kolvazal.dbo.WorkerRecords set WorkerAccount = " + sql::quoted(staged[0].coreBanking) +
                " where ReferenceNo = " + sql::quoted(staged[0].reference));
    // Older history lines, processed but never written back: one by old account, one by number.
    const auto older = stage(1, testing::shifted(today, -3));
    db->execute("update kolvazal.dbo.TavrineTrantemp set Status = 'P', ProcessedDate = getdate() where MsgSerial = " +
                sql::quoted(serial(1)));
    db->execute("insert into kolvazal.dbo.TavrineTransactions select * from kolvazal.dbo.TavrineTrantemp where "
                "MsgSerial = " + sql::quoted(serial(1)));
    db->execute("delete from kolvazal.dbo.TavrineTrantemp where MsgSerial = " + sql::quoted(serial(1)));
    db->execute("update kolvazal.dbo.WorkerRecords set WorkerAccount = " + sql::quoted(older[0].coreBanking) +
                " where ReferenceNo = " + sql::quoted(older[0].reference));

    updateOnce(today);
    EXPECT_EQ(dialogs.messages, std::vector<ShownMessage>{kUpdatedMessage});
    EXPECT_EQ(flagOf(staged[0].reference), "P|");
    EXPECT_EQ(flagOf(older[0].reference), "-|");
    EXPECT_EQ(flagOf(older[1].reference), "P|");
}

TEST_F(UpdateWindow, StampedRecordsAreNeverRewritten) {
    const auto staged = stage(0, today);
    db->execute("update kolvazal.dbo.WorkerRecords set Flag = 'I', RejectionReason = 'Invalid SOLID', UpdateChk = 7 "
                "where ReferenceNo = " + sql::quoted(staged[0].reference));
    updateOnce(today);
    EXPECT_EQ(flagOf(staged[0].reference), "I|Invalid SOLID");
    EXPECT_EQ(count("select UpdateChk from kolvazal.dbo.WorkerRecords where ReferenceNo = " +
                    sql::quoted(staged[0].reference)),
              7);
    EXPECT_EQ(flagOf(staged[1].reference), "P|");
}

TEST_F(UpdateWindow, AnFtoStagedOnTwoDaysClosesWhenItsLastLineHasAStatus) {
    const auto refs = openReferences(0);
    ASSERT_GE(refs.size(), 2u);
    const std::vector<std::string> firstHalf(refs.begin(), refs.begin() + 1);
    const std::vector<std::string> rest(refs.begin() + 1, refs.end());
    stageLines(0, firstHalf, testing::shifted(today, -1));
    updateOnce(testing::shifted(today, -1));
    EXPECT_EQ(dialogs.messages, std::vector<ShownMessage>{kUpdatedMessage});
    EXPECT_FALSE(closed(0));
    EXPECT_TRUE(scalar("select DateUpd from kolvazal.dbo.FilesReceived where MsgSerial = " + sql::quoted(serial(0)))
                    .isNull());

    stageLines(0, rest, today);
    updateOnce(today);
    EXPECT_TRUE(closed(0));
}

TEST_F(UpdateWindow, SetAsideDuplicatesReturnEvenWhenTheRunIsIncomplete) {
    const auto refs = openReferences(3);
    db->execute("select * into kolvazal.dbo.worker_duplicate from kolvazal.dbo.WorkerRecords where ReferenceNo = " +
                sql::quoted(refs[0]));
    db->execute("delete from kolvazal.dbo.WorkerRecords where ReferenceNo = " + sql::quoted(refs[0]));
    stage(0, testing::shifted(today, -1));
    stage(1, today);
    updateOnce(today);
    EXPECT_EQ(dialogs.messages, std::vector<ShownMessage>{kNotCompletedMessage});
    EXPECT_EQ(count("select count(*) from kolvazal.INFORMATION_SCHEMA.Tables where TABLE_NAME = 'worker_duplicate'"),
              0);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.WorkerRecords where UpdateChk = " +
                    std::string(db::stamp::kLine) + " and ReferenceNo = " + sql::quoted(refs[0])),
              1);
}

TEST_F(UpdateWindow, OperatorNamesWithApostropheOrOverTwentyCharactersCloseFtos) {
    for (const std::string& name : {std::string("D'SOUZA"), std::string("  VENKATARAMANA SUBRAHMANYAM  ")}) {
        SCOPED_TRACE(name);
        const std::size_t fto = name.starts_with("D") ? 0 : 1;
        session.currentUser = name;
        stage(fto, today);
        updateOnce(today);
        EXPECT_TRUE(closed(fto));
        EXPECT_EQ(text("select clerkname from kolvazal.dbo.FilesReceived where MsgSerial = " +
                       sql::quoted(serial(fto))),
                  firstCharacters(trimmed(name), 20));
    }
}

TEST_F(UpdateWindow, AFailureShowsTheStatementAndLeavesExitUsable) {
    stage(0, today);
    auto window = open();
    db->execute("drop table kolvazal.dbo.TavrineTransactions");
    update(*window, today);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "DV - Utility");
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Critical);
    EXPECT_TRUE(dialogs.messages[0].text.ends_with(update::historyDatesToComplete() + "contact zuvo, velmora for solution"))
        << dialogs.messages[0].text;
    EXPECT_TRUE(window->control(ctl::kExit).enabled);
    EXPECT_FALSE(window->control(ctl::kUpdate).enabled);
    EXPECT_TRUE(window->click(ctl::kExit));
    EXPECT_TRUE(window->closed());
}

// Each statement that writes, made to fail: the tables stay as they were and a rerun completes.
TEST_F(UpdateWindow, AFailureAtAnyStatementLeavesTheTablesAsTheyWere) {
    const std::vector<std::string> failing{
        "set dateupd = null",          "set status = 'P'",
        "set processeddate = getdate() where processeddate is null",
        "insert into kolvazal.dbo.tavrinetransactions",
        "set Flag = a.Status",         "set UpdateChk =   Binary_checksum(b.msgserial",
        "truncate table",              "delete from kolvazal.dbo.tavrinetrantemp",
        "update kolvazal.dbo.Worker_duplicate", "insert into kolvazal.dbo.workerrecords",
        "drop table kolvazal.dbo.worker_duplicate", "set formno =  1",
        "cntrname = 'Bridge'",         "set UpdChk = Binary_checksum",
    };
    stage(0, today);
    stage(1, today);
    db->execute("select * into kolvazal.dbo.worker_duplicate from kolvazal.dbo.WorkerRecords where MsgSerial = " +
                sql::quoted(serial(3)));
    db->execute("delete from kolvazal.dbo.WorkerRecords where MsgSerial = " + sql::quoted(serial(3)));
    app::ConnectMaster(session);
    const std::string before = snapshot();
    for (const auto& statement : failing) {
        SCOPED_TRACE(statement);
        FailingConnection broken(session.db(), statement);
        app::StatementRunner sql(broken);
        dialogs.yes().yes();
        EXPECT_THROW(update::updateProcessedData(sql, dialogs, today, "ASHA"), sql::SqlError);
        EXPECT_TRUE(sql.last().find(statement) != std::string::npos) << sql.last();
        EXPECT_EQ(snapshot(), before);
    }
    app::StatementRunner sql(session.db());
    dialogs.yes().yes();
    EXPECT_EQ(update::updateProcessedData(sql, dialogs, today, "ASHA"), update::UpdateOutcome::Completed);
    EXPECT_TRUE(closed(0));
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.WorkerRecords where MsgSerial = " + sql::quoted(serial(3))),
              static_cast<std::int64_t>(ftos.headers[3].numberRecd));
}

}  // namespace
}  // namespace tavrine::cycle
