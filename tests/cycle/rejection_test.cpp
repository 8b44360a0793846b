// Transaction rejection: the number lookup and its messages, the rejection of every line of an
// account for the date, and the TTUM files written again without the rejected lines.
#include <gtest/gtest.h>

#include <fstream>

#include "DayEndWorld.h"
#include "FixedWidth.h"
#include "common/Amounts.h"
#include "cycle/rejection/FrmReGenerate.h"
#include "cycle/rejection/RejectionWork.h"
#include "support/FileText.h"

namespace tavrine::cycle {
namespace {

using forms::Icon;
using testing::DayEndWorld;
using testsupport::ShownMessage;
namespace ctl = rejection::ctl;

// The texts as the operator reads them.
const std::string kAlreadyRejected = "This Tavrine Number Already Rejected...";
const std::string kBlankNumber = "Tavrine Number should be blank...";
const std::string kNoSuchNumber = "Tavrine Number doesn't Exists...";

const std::string kHeadOffice = "40010100";

ShownMessage message(const std::string& text) { return {text, "Message", Icon::Information}; }

struct RejectionWindow : DayEndWorld, ::testing::Test {
    std::chrono::year_month_day extracted = testing::shifted(today, -1);

    RejectionWindow() { mapHeadOffice(kHeadOffice); }

    std::unique_ptr<FrmReGenerate> open() {
        auto window = std::make_unique<FrmReGenerate>(session, dialogs);
        window->load();
        return window;
    }

    // Enter on the date, the number typed and Enter: what the lookup shows.
    void lookUp(FrmReGenerate& window, const std::string& number) {
        ASSERT_TRUE(window.select(ctl::kDate, dayFirst(extracted)));
        ASSERT_TRUE(window.pressEnter(ctl::kDate));
        ASSERT_TRUE(window.edit(ctl::kNumber, number));
        ASSERT_TRUE(window.pressEnter(ctl::kNumber));
    }

    std::string statusOf(const std::string& reference) {
        return text("select Status + '|' + isnull(Remarks, '') from kolvazal.dbo.TavrineTrantemp where ReferenceNo = " +
                    sql::quoted(reference));
    }

    // The TTUM file expected for the eligible lines of one file number, from the table itself.
    std::string expectedFile(int fileNumber) {
        std::string text;
        AmountTotal total;
        auto rows = db->query(
            "select TavrineNumber, Sol_ID, Amount, DorvaniNo, ReferenceNo from kolvazal.dbo.TavrineTrantemp where "
            "Status = 'E' and filenumber = " + std::to_string(fileNumber) + " order by Sol_ID, TavrineNumber");
        while (rows->next()) {
            total.add(rows->at(2));
            text += ttumLine(trimmed(rows->at(0).toText()), trimmed(rows->at(1).toText()), 'C',
                           formatAmount(rows->at(2), AmountForm::LeadingZero),
                           (trimmed(rows->at(3).toText()) + "-" + rows->at(4).toText().substr(0, 18)).substr(0, 30));
        }
        const std::string date = dayFirst(extracted);
        return text + ttumLine("0410" + kHeadOffice, kHeadOffice, 'D', formatAmount(total.sum(), AmountForm::LeadingZero),
                             "Kolva_for_" + date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 4));
    }

    std::filesystem::path fileOf(int fileNumber, const std::string& stamp) {
        return folder / (kHeadOffice + "_kolva_" + std::to_string(fileNumber) + "_" + stamp + ".txt");
    }
};

TEST_F(RejectionWindow, NothingStagedOffersNoDateAndReGenerateDeletesNothing) {
    std::ofstream(fileOf(1, "010120260000")) << "old upload\r\n";
    auto window = open();
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{
                                    {"No Data exists for this date to Generate TTUM File...", "Info Data", Icon::Information}}));
    EXPECT_FALSE(window->control(ctl::kDate).enabled);
    EXPECT_FALSE(window->control(ctl::kOk).enabled);
    EXPECT_FALSE(window->control(ctl::kNumber).enabled);
    EXPECT_TRUE(window->click(ctl::kRegenerate));
    EXPECT_EQ(dialogs.messages.back(), message("No File Name is selected..."));
    EXPECT_TRUE(std::filesystem::exists(fileOf(1, "010120260000")));
}

TEST_F(RejectionWindow, TheLookupTellsWhatTheNumberIs) {
    const auto lines = stage(0, extracted);
    const auto elsewhere = stage(1, testing::shifted(extracted, -1));
    const auto rejected = stage(2, extracted, 1, "I", "Account Closed");
    struct Case {
        std::string number;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{{"   ", kBlankNumber},
                                           {"9999999999", kNoSuchNumber},
                                           {"12'4", kNoSuchNumber},
                                           {elsewhere[0].coreBanking, kNoSuchNumber},
                                           {rejected[0].coreBanking, kAlreadyRejected}}) {
        SCOPED_TRACE(c.number);
        dialogs.messages.clear();
        auto window = open();
        lookUp(*window, c.number);
        EXPECT_EQ(dialogs.messages, std::vector<ShownMessage>{message(c.message)});
        EXPECT_EQ(window->focus(), ctl::kNumber);
        EXPECT_FALSE(window->control(ctl::kReason).enabled);
        // The refused number leaves another date, Re_Generate and Exit usable; Exit runs no check.
        EXPECT_TRUE(window->control(ctl::kDate).enabled);
        EXPECT_TRUE(window->control(ctl::kRegenerate).enabled);
        dialogs.messages.clear();
        EXPECT_TRUE(window->click(ctl::kExit));
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(window->closed());
    }
    auto window = open();
    lookUp(*window, lines[0].coreBanking);
    EXPECT_EQ(window->control(ctl::kOldAccount).caption, lines[0].oldAccount);
    EXPECT_EQ(window->control(ctl::kAmount).caption,
              scalar("select Amount from kolvazal.dbo.TavrineTrantemp where ReferenceNo = " +
                     sql::quoted(lines[0].reference)).toText());
    EXPECT_TRUE(window->control(ctl::kReason).enabled);
    EXPECT_EQ(window->focus(), ctl::kReason);
    EXPECT_EQ(window->control(ctl::kReason).items,
              (std::vector<std::string>{"Invalid AC Number", "Account Closed", "Account Trf Out"}));
    EXPECT_EQ(window->control(ctl::kReason).text, "Invalid AC Number");
}

TEST_F(RejectionWindow, OneRejectionMarksEveryLineOfTheAccountForTheDate) {
    auto lines = stage(0, extracted);
    for (const auto& line : stage(2, extracted)) lines.push_back(line);
    const auto otherDay = stage(1, testing::shifted(extracted, -1));
    ASSERT_GE(lines.size(), 3u);
    for (const std::string& reference : {lines[1].reference, otherDay[0].reference})
        db->execute("update kolvazal.dbo.TavrineTrantemp set TavrineNumber = " + sql::quoted(lines[0].coreBanking) +
                    " where ReferenceNo = " + sql::quoted(reference));
    auto window = open();
    EXPECT_TRUE(rejectAsOperator(*window, dayFirst(extracted), " " + lines[0].coreBanking, "Account Trf Out"));
    EXPECT_EQ(dialogs.messages.back(), message("Reason for " + lines[0].coreBanking + " Updated sucessfully..."));
    EXPECT_EQ(window->linesRejected(), 2);
    EXPECT_EQ(statusOf(lines[0].reference), "I|Account Trf Out");
    EXPECT_EQ(statusOf(lines[1].reference), "I|Account Trf Out");
    EXPECT_EQ(statusOf(lines[2].reference), "E|");
    EXPECT_EQ(statusOf(otherDay[0].reference), "E|");
    EXPECT_EQ(window->control(ctl::kNumber).text, "");
    EXPECT_EQ(window->control(ctl::kOldAccount).caption, "");
    EXPECT_TRUE(window->control(ctl::kRegenerate).enabled);
    EXPECT_TRUE(window->control(ctl::kDate).enabled);
    EXPECT_EQ(window->focus(), ctl::kDate);

    // A second rejection of the same number is refused.
    dialogs.messages.clear();
    EXPECT_FALSE(rejectAsOperator(*window, dayFirst(extracted), lines[0].coreBanking, "Account Closed"));
    EXPECT_EQ(dialogs.messages, std::vector<ShownMessage>{message(kAlreadyRejected)});
    EXPECT_EQ(statusOf(lines[0].reference), "I|Account Trf Out");
}

TEST_F(RejectionWindow, ANumberEditedAfterTheLookupIsNotReportedAsRejected) {
    const auto lines = stage(0, extracted);
    auto window = open();
    lookUp(*window, lines[0].coreBanking);
    window->pressEnter(ctl::kReason);
    window->control(ctl::kNumber).text = "3999999999";  // changed behind the lookup
    const std::string before = snapshot();
    dialogs.messages.clear();
    window->click(ctl::kOk);
    EXPECT_EQ(dialogs.messages, std::vector<ShownMessage>{message(kNoSuchNumber)});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(window->linesRejected(), 0);
}

TEST_F(RejectionWindow, ReGenerateWritesTheChosenDatesFilesWithoutTheRejectedLines) {
    const auto first = stage(0, extracted, 1);
    const auto second = stage(1, extracted, 2);
    const auto third = stage(2, extracted, 3);
    dialogs.setNow(today, 14, 32);
    auto window = open();
    ASSERT_TRUE(rejectAsOperator(*window, dayFirst(extracted), first[0].coreBanking, "Invalid AC Number"));
    for (const auto& line : second)
        ASSERT_TRUE(rejectAsOperator(*window, dayFirst(extracted), line.coreBanking, "Account Closed"));
    dialogs.messages.clear();
    const auto written = regenerateAsOperator(*window, dayFirst(extracted));

    const std::string stamp = dayFirst(today).substr(0, 2) + dayFirst(today).substr(3, 2) +
                              dayFirst(today).substr(6, 4) + "1432";
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{fileOf(1, stamp), fileOf(3, stamp)}));
    EXPECT_EQ(testsupport::fileText(fileOf(1, stamp)), expectedFile(1));
    EXPECT_EQ(testsupport::fileText(fileOf(3, stamp)), expectedFile(3));
    EXPECT_FALSE(testsupport::fileText(fileOf(1, stamp)).find(first[0].reference.substr(0, 18)) != std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(fileOf(2, stamp)));
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{"TTUM File is created in " + fileOf(1, stamp).string(), "Info Data", Icon::Information},
                                         {"TTUM File is created in " + fileOf(3, stamp).string(), "Info Data", Icon::Information}}));
    EXPECT_FALSE(window->control(ctl::kRegenerate).enabled);
}

TEST_F(RejectionWindow, ReGenerateAtOnceWritesTheDaysFilesAgain) {
    stage(0, extracted, 1);
    dialogs.setNow(today, 9, 5);
    auto window = open();
    const auto written = regenerateAsOperator(*window);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(testsupport::fileText(written[0]), expectedFile(1));
    EXPECT_TRUE(written[0].filename().string().ends_with("0905.txt"));
}

}  // namespace
}  // namespace tavrine::cycle
