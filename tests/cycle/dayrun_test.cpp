// A whole day run again after a stop goes on from where the day stands and ends as a day run
// without a stop; the bank's files are checked whole before anything runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CycleWorld.h"
#include "cycle/correction/FrmCorrectAcNo.h"
#include "cycle/dayrun/DayInput.h"
#include "cycle/dayrun/DayRun.h"
#include "cycle/dayrun/DayStanding.h"
#include "cycle/extraction/ExtractionWork.h"
#include "cycle/extraction/FrmWrongcode.h"
#include "cycle/rejection/FrmReGenerate.h"
#include "cycle/transactionid/FrmTransactionID.h"
#include "cycle/ttum/FrmGenerate.h"
#include "cycle/update/FrmUpdate.h"

namespace tavrine::cycle {
namespace {

using dayrun::DayStage;

// Every question answered Yes, as run-day's operator does; the redo question must never come.
struct YesDialogs : testsupport::ScriptedDialogs {
    std::vector<std::string> asked;
    forms::Answer ask(const std::string& text, const std::string&) override {
        asked.push_back(text);
        return forms::Answer::Yes;
    }
};

struct DayWorld : CycleWorld {
    YesDialogs yes;
    std::ostringstream out, log;

    DayWorld() : CycleWorld(CycleWorldOptions{.lines = 60, .seed = 7}) { yes.setNow(std::chrono::system_clock::now()); }

    std::unique_ptr<forms::Form> open(std::string_view entry) {
        std::unique_ptr<forms::Form> window;
        if (entry == "Ecbsdata") window = std::make_unique<FrmWrongcode>(session, yes);
        if (entry == "corstatus") window = std::make_unique<FrmCorrectAcNo>(session, yes);
        if (entry == "TTUMFILE") window = std::make_unique<FrmGenerate>(session, yes);
        if (entry == "RTransaction") window = std::make_unique<FrmReGenerate>(session, yes);
        if (entry == "Pdata") window = std::make_unique<FrmUpdate>(session, yes);
        if (entry == "UpdID") window = std::make_unique<FrmTransactionID>(session, yes);
        window->load();
        return window;
    }

    dayrun::DayInput input() {
        dayrun::DayInput in;
        in.rejections.push_back({.line = 1,
                                 .account = text("select top 1 m.Tavrine_Account_Number from kolvazal.dbo.tavrinemaster m"
                                                 " join kolvazal.dbo.WorkerRecords w on w.WorkerAccount = m.DV_Account_Number"
                                                 " order by 1"),
                                 .reason = "Account Closed"});
        in.identifiers.push_back({.line = 1, .fileNumber = 1, .identifier = "TXN00000001"});
        return in;
    }

    bool runDay() {
        dayrun::DayRun day{.open = [this](std::string_view e) { return open(e); }, .session = session, .out = out, .log = log};
        return day.run(input(), dateOf(today));
    }

    DayStage stage() {
        app::StatementRunner sql(*db);
        return dayrun::whereTheDayStands(sql, folder.path(), dateOf(today)).stage;
    }

    // What the day leaves behind: each line's history and payment record.
    std::vector<std::vector<std::string>> outcome() {
        return rows("select t.ReferenceNo, t.Status, isnull(t.Remarks, ''), t.filenumber, isnull(t.transactionid, ''),"
                    " w.Flag, isnull(w.RejectionReason, '') from kolvazal.dbo.TavrineTransactions t join"
                    " kolvazal.dbo.WorkerRecords w on w.ReferenceNo = t.ReferenceNo order by t.ReferenceNo");
    }
};

// The steps a person takes, to stop the day after any of them.
void stopAfter(DayWorld& w, DayStage stage, bool rejectedOnly = false) {
    auto extract = w.open("Ecbsdata");
    extract->click(extraction::ctl::kExtract);
    extract.reset();
    if (stage == DayStage::Extracted) return;
    auto correct = w.open("corstatus");
    correct->click(correction::ctl::kUpdate);
    correct.reset();
    if (stage == DayStage::Split) return;
    auto generate = w.open("TTUMFILE");
    generate->pressEnter(ttum::ctl::kDate);
    generate->click(ttum::ctl::kGenerate);
    generate.reset();
    if (stage == DayStage::Generated && !rejectedOnly) return;
    const auto in = w.input();
    {
        auto window = w.open("RTransaction");
        auto& reject = dynamic_cast<FrmReGenerate&>(*window);
        ASSERT_TRUE(rejectAsOperator(reject, dayFirst(dateOf(w.today)), in.rejections[0].account, in.rejections[0].reason));
        if (rejectedOnly) return;
        ASSERT_FALSE(regenerateAsOperator(reject, dayFirst(dateOf(w.today))).empty());
    }
    auto window = w.open("Pdata");
    ASSERT_EQ(updateAsOperator(dynamic_cast<FrmUpdate&>(*window)), update::UpdateOutcome::Completed);
}

struct Stop {
    const char* name;
    DayStage stage;
    bool rejectedOnly;
};

class DayRunResumes : public ::testing::TestWithParam<Stop> {};

TEST_P(DayRunResumes, AndEndsAsADayWithoutAStop) {
    DayWorld uninterrupted;
    ASSERT_TRUE(uninterrupted.runDay()) << uninterrupted.log.str();

    DayWorld stopped;
    stopAfter(stopped, GetParam().stage, GetParam().rejectedOnly);
    EXPECT_EQ(stopped.stage(), GetParam().stage);
    const auto staged = stopped.staged();
    ASSERT_TRUE(stopped.runDay()) << stopped.log.str();
    EXPECT_EQ(stopped.outcome(), uninterrupted.outcome());
    EXPECT_EQ(std::count(stopped.yes.asked.begin(), stopped.yes.asked.end(), extraction::kRedoQuestion), 0);
    if (GetParam().stage != DayStage::Updated) {
        EXPECT_GT(staged, 0);
    }
    EXPECT_NE(stopped.log.str().find("skipped"), std::string::npos) << stopped.log.str();
}

INSTANTIATE_TEST_SUITE_P(AfterEachStep, DayRunResumes,
                         ::testing::Values(Stop{"Extraction", DayStage::Extracted, false},
                                           Stop{"Split", DayStage::Split, false},
                                           Stop{"Generation", DayStage::Generated, false},
                                           Stop{"RejectionBeforeRegeneration", DayStage::Generated, true},
                                           Stop{"Update", DayStage::Updated, false}),
                         [](const ::testing::TestParamInfo<Stop>& stop) { return std::string(stop.param.name); });

TEST(DayRun, AnInterruptedSplitIsToppedUpNeverExtractedAgain) {
    DayWorld w;
    stopAfter(w, DayStage::Extracted);
    const auto staged = w.staged();
    // Half the eligible lines numbered, as a split stopped half way leaves them.
    w.db->execute("update kolvazal.dbo.TavrineTrantemp set filenumber = 1 where Status = 'E' and ReferenceNo in "
                  "(select top 10 ReferenceNo from kolvazal.dbo.TavrineTrantemp where Status = 'E' order by ReferenceNo)");
    ASSERT_TRUE(w.runDay()) << w.log.str();
    EXPECT_TRUE(w.yes.asked.size() >= 1);
    EXPECT_EQ(std::count(w.yes.asked.begin(), w.yes.asked.end(), extraction::kRedoQuestion), 0);
    EXPECT_EQ(w.count("select count(*) from kolvazal.dbo.TavrineTransactions"), staged);
    EXPECT_NE(w.log.str().find("run-day: extraction skipped: the lines of " + dayFirst(dateOf(w.today)) +
                               " are staged and not all split into files"),
              std::string::npos)
        << w.log.str();
}

// The bank's files, each line with what is wrong with it.
struct BadLine {
    const char* file;  // "rejections" or "ids"
    const char* text;
    const char* problem;  // what the report says after "<file>:<line>: "
};

class DayInputRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(DayInputRefuses, ALineWithItsNumberAndNothingIsUsed) {
    DayWorld w;
    const auto accounts = w.rows("select top 2 Tavrine_Account_Number from kolvazal.dbo.tavrinemaster order by 1");
    const std::string account = accounts.at(0).at(0), other = accounts.at(1).at(0);
    const auto filled = [&](std::string text) {
        for (auto at = text.find("{account}"); at != std::string::npos; at = text.find("{account}")) text.replace(at, 9, account);
        for (auto at = text.find("{other}"); at != std::string::npos; at = text.find("{other}")) text.replace(at, 7, other);
        return text;
    };
    const bool rejections = std::string(GetParam().file) == "rejections";
    const auto path = w.folder / (std::string(GetParam().file) + ".csv");
    std::string good = rejections ? "\xEF\xBB\xBF" + account + ",Account Closed\r\n# a note\r\n\r\n"
                                  : "\xEF\xBB\xBF" "1,\"TXN,QUOTED\"\r\n";
    std::ofstream(path, std::ios::binary) << good << filled(GetParam().text) << "\r\n";
    app::StatementRunner sql(*w.db);
    const auto input = dayrun::readDayInput(sql, rejections ? path : std::filesystem::path{},
                                            rejections ? std::filesystem::path{} : path, dateOf(w.today));
    const std::size_t line = rejections ? 4 : 2;
    EXPECT_EQ(input.problems, (std::vector<std::string>{path.string() + ":" + std::to_string(line) + ": " + filled(GetParam().problem)}));
    EXPECT_TRUE(input.rejections.empty());
    EXPECT_TRUE(input.identifiers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DayInputRefuses,
    ::testing::Values(
        BadLine{"rejections", "{account},Account Closed", "account {account} is rejected twice"},
        BadLine{"rejections", "9999999999,Account Closed", "account 9999999999 is neither in the account map nor staged"},
        BadLine{"rejections", "{account}x,Closed", "account {account}x is neither in the account map nor staged"},
        BadLine{"rejections", "{other},Closed",
                "\"Closed\" is not one of the reasons \"Invalid AC Number\", \"Account Closed\", \"Account Trf Out\""},
        BadLine{"ids", "2,ABCDEFGHIJKLMNOPQRSTU", "the transaction ID \"ABCDEFGHIJKLMNOPQRSTU\" must have 5 to 20 characters"},
        BadLine{"ids", "2,ABCD", "the transaction ID \"ABCD\" must have 5 to 20 characters"},
        BadLine{"ids", "1,TXN00002", "file 1 is given twice"},
        BadLine{"ids", "1 or 1=1,TXN00002", "\"1 or 1=1\" is not a file number"},
        BadLine{"ids", "2,TXN00002,extra", "two fields expected, 3 found"},
        BadLine{"ids", "2,\"TXN00002", "error parsing data while strict checking enabled"}));

}  // namespace
}  // namespace tavrine::cycle
