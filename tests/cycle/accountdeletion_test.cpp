// The account map deletion: lookup by either number, both confirmations, every mapping of the
// number deleted, and success told only when a mapping went.
#include <gtest/gtest.h>

#include "CycleWorld.h"
#include "common/Text.h"
#include "cycle/accountdeletion/FrmLedger1.h"

namespace tavrine::cycle {
namespace {

using accountdeletion::By;
using forms::Icon;
using testsupport::ShownMessage;
namespace ctl = accountdeletion::ctl;

// Each test starts from the mapping with the lowest Tavrine number. It keeps that row's Dorvani
// number, Tavrine number and SOL ID, so every test works on a number known to be mapped.
struct AccountDeletion : CycleWorld, ::testing::Test {
    AccountDeletion() : CycleWorld(CycleWorldOptions{.lines = 30}) {
        dvNumber = value("DV_Account_Number");
        tavrineNumber = value("Tavrine_Account_Number");
        solId = value("SOL_ID");
    }

    // Each call runs its own query with the same ordering. The three values come from one row as
    // long as Tavrine numbers are distinct. Blanks are trimmed because the window shows the values
    // trimmed.
    std::string value(const std::string& column) {
        return trimmed(sql::queryScalar(*db, "select top 1 " + column +
                                                 " from kolvazal.dbo.Tavrinemaster order by Tavrine_Account_Number")
                           .toText());
    }

    // The condition is pasted into the statement as it stands, so callers quote any values
    // themselves. "1 = 1" counts the whole table.
    std::int64_t mappings(const std::string& condition) {
        return sql::queryScalar(*db, "select count(*) from kolvazal.dbo.Tavrinemaster where " + condition).toInteger();
    }

    // Load runs before the window is returned, so tests see it as the operator would on opening.
    std::unique_ptr<FrmLedger1> open() {
        auto window = std::make_unique<FrmLedger1>(session, dialogs);
        window->load();
        return window;
    }

    // This is the state after any finished, refused or failed attempt. Number entry and Fetch are
    // usable again, both texts are empty, Delete is off and either kind of number can be chosen.
    static void expectIdle(const FrmLedger1& window) {
        EXPECT_TRUE(window.control(ctl::kNumber).enabled);
        EXPECT_TRUE(window.control(ctl::kNumber).text.empty());
        EXPECT_TRUE(window.control(ctl::kCounterpart).text.empty());
        EXPECT_FALSE(window.control(ctl::kDelete).enabled);
        EXPECT_TRUE(window.control(ctl::kFetch).enabled);
        EXPECT_TRUE(window.control(ctl::kByTavrine).enabled);
        EXPECT_TRUE(window.control(ctl::kByDorvani).enabled);
    }

    std::string dvNumber, tavrineNumber, solId;
};

// The extra row shares the Dorvani number but has another Tavrine number. A deletion count of 2
// therefore proves every mapping of the number goes, not only the one fetched.
TEST_F(AccountDeletion, ASavingsAccountMappedTwiceLosesBothMappings) {
    db->execute("insert into kolvazal.dbo.Tavrinemaster (DV_Account_Number, F_DV_Account_Number, "
                "Tavrine_Account_Number, SOL_ID) values (" + sql::quoted(dvNumber) + ", " + sql::quoted(dvNumber) +
                ", '9999999999', " + sql::quoted(solId) + ")");
    const auto before = mappings("1 = 1");
    auto window = open();
    // The Dorvani choice is the default after load, and Delete stays off until a fetch succeeds.
    EXPECT_TRUE(window->control(ctl::kByDorvani).checked);
    EXPECT_FALSE(window->control(ctl::kDelete).enabled);
    ASSERT_TRUE(window->edit(ctl::kNumber, dvNumber));
    ASSERT_TRUE(window->click(ctl::kFetch));
    EXPECT_EQ(window->control(ctl::kCounterpart).text, tavrineNumber);
    EXPECT_EQ(window->control(ctl::kSolId).text, solId);
    EXPECT_EQ(window->control(ctl::kNumberLabel).caption, "Dorvanipost No.");
    EXPECT_EQ(window->control(ctl::kCounterpartLabel).caption, "Tavrine Number");
    // A successful fetch locks the number and Fetch, so the deletion applies to what was fetched.
    EXPECT_FALSE(window->control(ctl::kNumber).enabled);
    EXPECT_FALSE(window->control(ctl::kFetch).enabled);

    // Both confirmation texts must match exactly, trailing blanks included, and both must be
    // answered yes.
    dialogs.yes("Are you sure to Delete this account Number  ").yes("Confirm once again for Deletion ");
    ASSERT_TRUE(window->click(ctl::kDelete));
    EXPECT_EQ(window->deleted(), 2);
    EXPECT_EQ(mappings("DV_Account_Number = " + sql::quoted(dvNumber)), 0);
    // Exactly two fewer rows in the whole table shows no other mapping was touched.
    EXPECT_EQ(mappings("1 = 1"), before - 2);
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{{"Account Number deleted Successfully", "Tavrine Bridge Tool", Icon::None}}));
    expectIdle(*window);
}

TEST_F(AccountDeletion, ByTheTavrineNumber) {
    auto window = open();
    // Two yes answers cover both confirmations. The label checked afterwards follows the kind of
    // number chosen.
    dialogs.yes().yes();
    EXPECT_TRUE(deleteAsOperator(*window, By::TavrineNumber, tavrineNumber));
    EXPECT_EQ(mappings("Tavrine_Account_Number = " + sql::quoted(tavrineNumber)), 0);
    EXPECT_EQ(window->control(ctl::kNumberLabel).caption, "Tavrine Number");
}

TEST_F(AccountDeletion, DecliningEitherConfirmationDeletesNothing) {
    const auto before = mappings("1 = 1");
    auto window = open();
    // The first round declines at the first question. The second round accepts it and declines at
    // the second. expectAllUsed proves every scripted answer was consumed, so in the second round
    // the second question really was asked.
    for (auto answers : {std::vector<forms::Answer>{forms::Answer::No},
                         std::vector<forms::Answer>{forms::Answer::Yes, forms::Answer::No}}) {
        for (auto a : answers) dialogs.answer(a);
        EXPECT_FALSE(deleteAsOperator(*window, By::DorvaniNumber, dvNumber));
        dialogs.expectAllUsed();
        EXPECT_EQ(mappings("1 = 1"), before);
        expectIdle(*window);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AccountDeletion, AnUnknownNumberOrAMappingGoneMeanwhileIsNoSuchAccount) {
    const ShownMessage noSuch{"No such Account Number ", "Tavrine Bridge Tool", Icon::None};
    auto window = open();
    // The apostrophe checks that typed text reaches the lookup without breaking the statement;
    // both numbers end in the same message.
    for (const std::string& typed : {std::string("12345"), std::string("D'SOUZA")}) {
        ASSERT_TRUE(window->edit(ctl::kNumber, typed));
        ASSERT_TRUE(window->click(ctl::kFetch));
        expectIdle(*window);
    }
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{noSuch, noSuch}));

    dialogs.messages.clear();
    ASSERT_TRUE(window->edit(ctl::kNumber, dvNumber));
    ASSERT_TRUE(window->click(ctl::kFetch));
    // The mapping is removed behind the window after the fetch. The deletion then removes nothing
    // and must report no such account instead of success.
    db->execute("delete from kolvazal.dbo.Tavrinemaster where DV_Account_Number = " + sql::quoted(dvNumber));
    dialogs.yes().yes();
    ASSERT_TRUE(window->click(ctl::kDelete));
    EXPECT_EQ(dialogs.messages, std::vector<ShownMessage>{noSuch});
    expectIdle(*window);
}

TEST_F(AccountDeletion, AFailingStatementIsShownAndTheWindowStaysUsable) {
    auto window = open();
    // Dropping the table makes the fetch statement fail. The error is shown once with its own
    // title and a critical icon, the window returns to idle and Exit still closes it.
    db->execute("drop table kolvazal.dbo.Tavrinemaster");
    ASSERT_TRUE(window->edit(ctl::kNumber, dvNumber));
    ASSERT_TRUE(window->click(ctl::kFetch));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "DV - Utility");
    EXPECT_EQ(dialogs.messages[0].icon, Icon::Critical);
    expectIdle(*window);
    EXPECT_TRUE(window->click(ctl::kExit));
    EXPECT_TRUE(window->closed());
}

}  // namespace
}  // namespace tavrine::cycle
