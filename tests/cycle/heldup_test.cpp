// The held-up FTO manual update: the list, Fetch, Reject with each reason, the processing date's
// checks, Update closing the FTO by hand, and the faults it must not repeat: another FTO's line
// of the same reference, a stale fetch, an unreadable transaction date, a half-done update.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "FailingConnection.h"
#include "RepairWorld.h"
#include "app/shell/Connect.h"
#include "cycle/heldup/FrmUpdatePOname.h"
#include "cycle/heldup/HeldUpWork.h"

namespace tavrine::cycle {
namespace {

using forms::Icon;
using testsupport::ShownMessage;
namespace ctl = heldup::ctl;

struct HeldUpWindow : testing::RepairWorld, ::testing::Test {
    std::chrono::year_month_day yesterday = testing::shifted(today, -1);

    HeldUpWindow() : RepairWorld() {
        // FTOs 0 and 1 were dated by an extraction and the sibling system settled one line of each.
        for (std::size_t fto : {0u, 1u}) holdUp(fto);
    }

    void holdUp(std::size_t fto) {
        db->execute("update kolvazal.dbo.FilesReceived set DateUpd = " + sql::quoted(monthFirst(yesterday)) +
                    " where MsgSerial = " + q(fto));
        db->execute("update kolvazal.dbo.WorkerRecords set Flag = 'P', RejectionReason = '', ProcessDate = " +
                    sql::quoted(monthFirst(yesterday)) + " where ReferenceNo = " +
                    sql::quoted(openReferences(fto).front()));
    }

    std::string number(std::size_t fto) const { return ftos.headers.at(fto).ftoNumber; }

    std::unique_ptr<FrmUpdatePOname> open() {
        auto window = std::make_unique<FrmUpdatePOname>(session, dialogs);
        window->load();
        return window;
    }

    bool listed(const FrmUpdatePOname& window, std::size_t fto) const {
        const auto& items = window.control(ctl::kFto).items;
        return std::find(items.begin(), items.end(), number(fto)) != items.end();
    }

    bool settle(FrmUpdatePOname& window, std::size_t fto,
                const std::vector<std::pair<std::string, std::string>>& rejections = {}) {
        dialogs.yes("After updating you can't able to modify. Update Now? ");
        return settleAsOperator(window, number(fto), today, rejections);
    }

    std::string accountOf(const std::string& reference) {
        return text("select WorkerAccount from kolvazal.dbo.WorkerRecords where ReferenceNo = " +
                    sql::quoted(reference));
    }

    bool closedByCounter(std::size_t fto) {
        return count("select count(*) from kolvazal.dbo.FilesReceived where Flag = 'P' and cntrname = 'Counter' and "
                     "clerkname = 'RAVI KUMAR' and Formno = 1 and UpdChk = " + std::string(db::stamp::kFto) +
                     " and MsgSerial = " + q(fto)) == 1 &&
               lines(fto, "Flag is null or Formno is null or UpdateChk <> " + std::string(db::stamp::kLine)) == 0;
    }
};

TEST_F(HeldUpWindow, AnFtoIsFetchedSettledAndClosedByHand) {
    auto window = open();
    ASSERT_TRUE(listed(*window, 0));
    EXPECT_FALSE(window->control(ctl::kUpdate).enabled);
    EXPECT_EQ(window->control(ctl::kReason).text, "Invalid A/c");

    const auto open = openReferences(0);
    ASSERT_TRUE(window->select(ctl::kFto, number(0)));
    ASSERT_TRUE(window->click(ctl::kFetch));
    const auto& rows = window->control(ctl::kLines).rows;
    ASSERT_EQ(rows.size(), open.size());
    EXPECT_EQ(window->control(ctl::kDate).date, parseDayFirst(rows[0].cells[3]));
    EXPECT_TRUE(window->control(ctl::kUpdate).enabled);
    EXPECT_TRUE(window->control(ctl::kExit).enabled);

    ASSERT_TRUE(window->setDate(ctl::kDate, today));
    dialogs.yes("After updating you can't able to modify. Update Now? ");
    ASSERT_TRUE(window->click(ctl::kUpdate));
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{"Updated sucessfully. Run the zal communication and check in the zal website after two hours to know the FTO update status..", "FTO Manual Payment", Icon::Information}}));
    EXPECT_EQ(window->linesSettled(), static_cast<std::int64_t>(open.size()));
    for (const auto& reference : open) EXPECT_EQ(flagOf(reference), "P|");
    EXPECT_TRUE(closedByCounter(0));
    EXPECT_EQ(header(0).substr(0, 12), "P|" + monthFirst(yesterday));  // its earlier date stays
    EXPECT_TRUE(window->control(ctl::kLines).rows.empty());
    EXPECT_FALSE(listed(*window, 0));
    EXPECT_TRUE(listed(*window, 1));
}

TEST_F(HeldUpWindow, EachReasonWritesItsFlag) {
    // An FTO with lines of at least three beneficiaries; a rejection covers every line of its account.
    std::size_t fto = 2;
    std::map<std::string, std::string> reasonOf;
    const std::vector<std::pair<std::string, std::string>> flags{
        {"Invalid POCODE", "R"}, {"Fund not Received", "P"}, {"Invalid A/c", "I"}};
    for (; fto < ftos.headers.size(); ++fto) {
        reasonOf.clear();
        for (const auto& reference : openReferences(fto)) reasonOf[accountOf(reference)];
        if (reasonOf.size() >= 4) break;
    }
    ASSERT_GE(reasonOf.size(), 4u);
    holdUp(fto);
    reasonOf.clear();
    for (const auto& reference : openReferences(fto)) reasonOf[accountOf(reference)];
    std::vector<std::pair<std::string, std::string>> rejections;
    auto account = reasonOf.begin();
    for (const auto& [reason, flag] : flags) {
        account->second = flag + "|" + reason;
        rejections.push_back({account->first, reason});
        ++account;
    }
    const auto open = openReferences(fto);
    auto window = this->open();
    ASSERT_TRUE(settle(*window, fto, rejections));
    for (const auto& reference : open) {
        const std::string expected = reasonOf[accountOf(reference)];
        EXPECT_EQ(flagOf(reference), expected.empty() ? "P|" : expected);
    }
    EXPECT_TRUE(closedByCounter(fto));
}

TEST_F(HeldUpWindow, CheckingARowAllowsRejectAndNotUpdate) {
    auto window = open();
    window->select(ctl::kFto, number(0));
    window->click(ctl::kFetch);
    ASSERT_TRUE(window->checkRow(ctl::kLines, 0, true));
    EXPECT_TRUE(window->control(ctl::kReason).enabled);
    EXPECT_TRUE(window->control(ctl::kReject).enabled);
    EXPECT_FALSE(window->control(ctl::kUpdate).enabled);
    EXPECT_FALSE(window->control(ctl::kDate).enabled);
    ASSERT_TRUE(window->select(ctl::kReason, "DSC Mismatch"));
    ASSERT_TRUE(window->click(ctl::kReject));
    EXPECT_EQ(window->control(ctl::kLines).rows[0].cells[heldup::column::kReason], "DSC Mismatch");
    EXPECT_FALSE(window->control(ctl::kLines).rows[0].checked);
    EXPECT_TRUE(window->control(ctl::kUpdate).enabled);
    EXPECT_FALSE(window->control(ctl::kReject).enabled);
}

TEST_F(HeldUpWindow, TheProcessedDateIsCheckedAndADeclinedUpdateWritesNothing) {
    auto window = open();
    window->select(ctl::kFto, number(0));
    window->click(ctl::kFetch);
    const auto transDate = *window->control(ctl::kDate).date;
    const std::string before = snapshot();
    struct Case {
        std::chrono::year_month_day day;
        std::string message;
    };
    for (const auto& c : {Case{testing::shifted(today, 1), "Processed Date should not be greater than current date.."},
                          Case{testing::shifted(transDate, -1), "Processed Date should not be less than the FTO generate date.."},
                          Case{{std::chrono::year{1900}, std::chrono::January, std::chrono::day{1}},
                               "Enter the correct Processed Date.."}}) {
        dialogs.messages.clear();
        window->setDate(ctl::kDate, c.day);
        ASSERT_TRUE(window->click(ctl::kUpdate));
        EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{{c.message, "FTO Manual Payment", Icon::Information}}));
        EXPECT_EQ(window->focus(), ctl::kDate);
    }
    dialogs.messages.clear();
    window->setDate(ctl::kDate, today);
    dialogs.no("After updating you can't able to modify. Update Now? ");
    ASSERT_TRUE(window->click(ctl::kUpdate));
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{{"No Data is available for Updating....", "FTO Manual processing", Icon::Information}}));
    EXPECT_EQ(window->control(ctl::kDate).date->year(), std::chrono::year{1900});
    EXPECT_FALSE(window->control(ctl::kDate).enabled);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(HeldUpWindow, SettlingAnFtoLeavesTheSameReferenceInAnotherFtoOpen) {
    const std::string shared = openReferences(0)[0];
    const std::string other = openReferences(1)[0];
    db->execute("update kolvazal.dbo.WorkerRecords set ReferenceNo = " + sql::quoted(shared) +
                " where ReferenceNo = " + sql::quoted(other));
    auto window = open();
    ASSERT_TRUE(settle(*window, 0));
    EXPECT_EQ(lines(1, "ReferenceNo = " + sql::quoted(shared) + " and Flag is null"), 1);
    EXPECT_TRUE(listed(*window, 1));
}

TEST_F(HeldUpWindow, AFetchThatFindsNoOpenLineLeavesNothingToUpdate) {
    settled(2, yesterday);  // FTO 2: nothing open
    auto window = open();
    ASSERT_TRUE(window->select(ctl::kFto, number(0)));
    ASSERT_TRUE(window->click(ctl::kFetch));
    ASSERT_FALSE(window->control(ctl::kLines).rows.empty());
    const std::string before = snapshot();
    for (const std::string& chosen : {number(2), std::string("NO SUCH FTO")}) {
        ASSERT_TRUE(window->edit(ctl::kFto, chosen));
        ASSERT_TRUE(window->click(ctl::kFetch));
        EXPECT_TRUE(window->control(ctl::kLines).rows.empty());
        EXPECT_FALSE(window->control(ctl::kUpdate).enabled);
        EXPECT_FALSE(window->control(ctl::kDate).enabled);
        EXPECT_TRUE(window->fetchedSerial().empty());
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(HeldUpWindow, OfTwoFtosWithOneNumberTheOneWithOpenLinesIsSettled) {
    settled(2, yesterday);
    db->execute("update kolvazal.dbo.FilesReceived set FTONumber = " + sql::quoted(number(0)) + " where MsgSerial = " +
                q(2));
    const std::string closedHeader = header(2);
    auto window = open();
    ASSERT_TRUE(settle(*window, 0));
    EXPECT_EQ(window->fetchedSerial(), serial(0));
    EXPECT_TRUE(closedByCounter(0));
    EXPECT_EQ(header(2), closedHeader);
}

TEST_F(HeldUpWindow, AnUnreadableTransactionDateSkipsTheDateCheck) {
    db->execute("update kolvazal.dbo.WorkerRecords set TransDate = null where MsgSerial = " + q(0));
    auto window = open();
    ASSERT_TRUE(window->select(ctl::kFto, number(0)));
    ASSERT_TRUE(window->click(ctl::kFetch));
    EXPECT_EQ(window->control(ctl::kDate).date->year(), std::chrono::year{1900});
    ASSERT_TRUE(settle(*window, 0));
    EXPECT_TRUE(closedByCounter(0));
}

TEST_F(HeldUpWindow, ASealedUnflaggedFtoIsListedOnlyUntilTheListIsRebuilt) {
    db->execute("update kolvazal.dbo.FilesReceived set UpdChk = 11 where MsgSerial = " + q(3));
    auto window = open();
    EXPECT_TRUE(listed(*window, 3));
    ASSERT_TRUE(settle(*window, 0));
    EXPECT_FALSE(listed(*window, 3));
}

// Lines and header change together: a failure on the header's flag leaves both as they were.
TEST_F(HeldUpWindow, AFailedUpdateLeavesTheFtoHeldUpAndFetchAndExitUsable) {
    const std::string before = snapshot();
    app::ConnectMaster(session);
    FailingConnection broken(session.db(), "set flag = 'P', Rejectionreason = ''");
    app::StatementRunner sql(broken);
    std::vector<heldup::Settlement> settlements;
    for (const auto& reference : openReferences(0)) settlements.push_back({reference, ""});
    EXPECT_THROW(heldup::settleFto(sql, serial(0), settlements, today, "RAVI KUMAR"), sql::SqlError);
    EXPECT_EQ(snapshot(), before);
    session.closeConnection();

    auto window = open();
    EXPECT_TRUE(listed(*window, 0));
    window->select(ctl::kFto, number(0));
    window->click(ctl::kFetch);
    db->execute("drop table kolvazal.dbo.FilesReceived");
    window->setDate(ctl::kDate, today);
    dialogs.yes("After updating you can't able to modify. Update Now? ");
    window->click(ctl::kUpdate);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "DV - Utility");
    EXPECT_TRUE(window->control(ctl::kFetch).enabled);
    EXPECT_TRUE(window->control(ctl::kExit).enabled);
}

}  // namespace
}  // namespace tavrine::cycle
