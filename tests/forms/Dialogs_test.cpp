#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "forms/ConsoleDialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tavrine::forms {
namespace {

using testsupport::ScriptedDialogs;
using testsupport::TempFolder;

TEST(ScriptedDialogs, RecordsMessagesAndAnswersInOrder) {
    ScriptedDialogs d;
    d.yes("Delete?").no();
    d.info("Saved", "Info Done");
    EXPECT_EQ(d.ask("Delete?", "Delete Tavrine"), Answer::Yes);
    EXPECT_EQ(d.ask("Confirm?", "Delete Tavrine"), Answer::No);
    d.critical("Failed", "DV - Utility");
    ASSERT_EQ(d.messages.size(), 2u);
    EXPECT_EQ(d.messages[1], (testsupport::ShownMessage{"Failed", "DV - Utility", Icon::Critical}));
    EXPECT_EQ(d.log, (std::vector<std::string>{"[Info Done] Saved", "? [Delete Tavrine] Delete? -> Yes",
                                               "? [Delete Tavrine] Confirm? -> No", "[DV - Utility] Failed"}));
    d.expectAllUsed();
}

TEST(ScriptedDialogs, FailsTheTestOnAnUnexpectedOrDifferentQuestion) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.ask("Sure?", "Title");
        },
        "unexpected question [Title] Sure?");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.yes("Sure?");
            d.ask("Really?", "Title");
        },
        "expected: Sure?");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.pickFile("Excel Files (*.xls)|*.xls");
        },
        "unexpected file picker");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs d;
            d.no();
            d.expectAllUsed();
        },
        "never asked for");
}

TEST(ScriptedDialogs, KeepsTheReportTextAndAFixedClock) {
    TempFolder folder;
    std::ofstream(folder / "r.txt") << "line 1\r\n";
    ScriptedDialogs d;
    d.showReport(folder / "r.txt");
    ASSERT_EQ(d.reports.size(), 1u);
    EXPECT_EQ(d.reports[0].text, "line 1\r\n");
    using namespace std::chrono;
    d.setNow(year{2024} / March / 5, 9, 30);
    EXPECT_EQ(floor<days>(d.now()), sys_days{year{2024} / March / 5});
}

TEST(TempFolder, IsRemovedWithItsContent) {
    std::filesystem::path kept;
    {
        TempFolder folder;
        kept = folder.path();
        std::filesystem::create_directories(folder / "server");
        std::ofstream(folder / "server" / "x.db") << "x";
        EXPECT_TRUE(std::filesystem::is_directory(kept));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(ConsoleDialogs, PrintsMessagesAndTakesPlannedAnswersThenTheInput) {
    std::ostringstream out;
    std::istringstream in("maybe\nYES\n");
    ConsoleDialogs d(out, in);
    d.planAnswer(Answer::No);
    d.info("Information Saved", "Info Done");
    d.info("Saved, untitled", "");
    EXPECT_EQ(d.ask("First?", "Q"), Answer::No);
    EXPECT_EQ(d.ask("Second?", "Q"), Answer::Yes);
    EXPECT_EQ(d.ask("Third?", "Q"), Answer::No);  // input exhausted: the safe answer
    EXPECT_EQ(out.str(),
              "[Info Done] Information Saved\n"
              "Saved, untitled\n"
              "[Q] First? (y/n) n\n"
              "[Q] Second? (y/n) please answer y or n: "
              "[Q] Third? (y/n) n (no answer given)\n");
}

TEST(ConsoleDialogs, AnswersEveryFurtherQuestionAlikeWhenTold) {
    std::ostringstream out;
    std::istringstream in("n\n");
    ConsoleDialogs d(out, in);
    d.planAnswer(Answer::No);
    d.answerAllWith(Answer::Yes);
    EXPECT_EQ(d.ask("First?", "Q"), Answer::No);
    EXPECT_EQ(d.ask("Second?", "Q"), Answer::Yes);
    EXPECT_EQ(d.ask("Third?", "Q"), Answer::Yes);
}

TEST(ConsoleDialogs, PicksGivenFilesAndPrintsReports) {
    TempFolder folder;
    std::ofstream(folder / "r.txt") << "REPORT\n";
    std::ostringstream out;
    std::istringstream in;
    ConsoleDialogs d(out, in);
    d.planFile(folder / "book.xls");
    EXPECT_EQ(d.pickFile("*.xls"), folder / "book.xls");
    EXPECT_EQ(d.pickFile("*.xls"), std::nullopt);
    d.setPrintReports(true);
    d.showReport(folder / "r.txt");
    EXPECT_NE(out.str().find("[report] " + (folder / "r.txt").string() + "\nREPORT\n"), std::string::npos);
}

}  // namespace
}  // namespace tavrine::forms
