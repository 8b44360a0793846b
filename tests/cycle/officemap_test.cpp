#include <gtest/gtest.h>

#include "MappingWorld.h"
#include "cycle/officemap/FrmMapped.h"

namespace tavrine::cycle {
namespace {

using forms::Icon;
using testsupport::ShownMessage;
namespace ctl = officemap::ctl;

// The texts as the operator reads them.
const std::string kNoHeadOffice = "No Head Office found in the office list; run the office refill first...";

constexpr const char* kHeadOffice = "KOLVAPUR H.O";
constexpr const char* kSubOffice = "BAGHRA S.O";

struct OfficeMapping : MappingWorld, ::testing::Test {
    std::unique_ptr<FrmMapped> form;

    FrmMapped& open() {
        form = std::make_unique<FrmMapped>(session, dialogs, window);
        form->load();
        return *form;
    }
    // Chooses the office with Enter, types the SOL ID and clicks Update.
    void map(const std::string& office, const std::string& solId) {
        form->select(ctl::kOffice, office);
        form->pressEnter(ctl::kOffice);
        form->edit(ctl::kSolId, solId);
        form->click(ctl::kUpdate);
    }
    static ShownMessage info(const std::string& text) { return {text, "Info Data", Icon::Information}; }
    static ShownMessage note(const std::string& text) { return {text, "Message", Icon::Information}; }
};

TEST_F(OfficeMapping, HeadOfficeFirstThenSubOfficesAndTheCycleEntriesOpen) {
    FrmMapped& w = open();
    auto& offices = w[ctl::kOffice];
    EXPECT_EQ(offices.items, (std::vector<std::string>{"BAGHRA S.O", "DUNDI S.O", "MELGHAT S.O", "SIRONJA S.O",
                                                       "TALWARA S.O", "KOLVAPUR H.O"}));
    EXPECT_EQ(offices.text, kSubOffice);
    EXPECT_FALSE(w[ctl::kSolId].enabled);
    EXPECT_FALSE(w[ctl::kUpdate].enabled);

    w.pressEnter(ctl::kOffice);
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{note("First Map the HO and then map SOs...")}));
    EXPECT_EQ(w[ctl::kOfficeCode].caption, "");
    EXPECT_EQ(w[ctl::kDatabase].caption, "");
    EXPECT_FALSE(w[ctl::kSolId].enabled);
    EXPECT_EQ(w.focus(), ctl::kOffice);

    dialogs.messages.clear();
    w.select(ctl::kOffice, kHeadOffice);
    w.pressEnter(ctl::kOffice);
    EXPECT_EQ(w[ctl::kOfficeCode].caption, "46200100");
    EXPECT_EQ(w[ctl::kDatabase].caption, "POST");
    EXPECT_EQ(w.focus(), ctl::kSolId);
    w.edit(ctl::kSolId, "54620010");
    EXPECT_TRUE(w.click(ctl::kUpdate));
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{info("Updated Sucessfully..")}));
    EXPECT_EQ(poinfo("46200100"), "54620010|Y");
    EXPECT_EQ(w[ctl::kOfficeCode].caption, "");
    EXPECT_EQ(w[ctl::kOffice].items.size(), 5u);
    EXPECT_EQ(w[ctl::kOffice].text, kSubOffice);
    EXPECT_EQ(w[ctl::kSolId].text, "");
    EXPECT_FALSE(w[ctl::kSolId].enabled);
    EXPECT_FALSE(w[ctl::kUpdate].enabled);
    for (const char* entry : {"faccounts", "Ecbsdata", "TTUMFILE", "RTransaction", "Pdata", "corstatus"})
        EXPECT_TRUE(window.menu(entry).enabled) << entry;

    dialogs.messages.clear();
    map(kSubOffice, "54620160");
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{info("Updated Sucessfully..")}));
    EXPECT_EQ(poinfo("46201601"), "54620160|Y");
}

TEST_F(OfficeMapping, SolIdIsCheckedWhenTheBoxIsLeftAndAgainOnUpdate) {
    struct Case {
        std::string typed;
        std::string message;  // empty: accepted
    };
    const std::vector<Case> cases{
        {"1234567", "SOL ID should be Eight Characters ..."},
        {"1234567A", "Only Number is allowed ..."},
        {"", "Only Number is allowed ..."},
        {"123456789", "SOL ID should be Eight Characters ..."},
        {"1 or 1=1", "Only Number is allowed ..."},
    };
    FrmMapped& w = open();
    for (const auto& c : cases) {
        w.select(ctl::kOffice, kHeadOffice);
        w.pressEnter(ctl::kOffice);
        dialogs.messages.clear();
        w.edit(ctl::kSolId, c.typed);
        w.click(ctl::kUpdate);
        EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{info(c.message)})) << c.typed;
        EXPECT_EQ(w.focus(), ctl::kSolId) << c.typed;
        EXPECT_EQ(poinfo("46200100"), "NULL|NULL") << c.typed;
    }
    // A box changed after it was left is checked again by Update.
    w.edit(ctl::kSolId, "54620010");
    w.setFocus(ctl::kOffice);
    w.pressEnter(ctl::kOffice);
    w.setFocus(ctl::kOffice);
    EXPECT_EQ(w.focus(), ctl::kUpdate);
    w.edit(ctl::kSolId, "5462");
    dialogs.messages.clear();
    w.click(ctl::kUpdate);
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{info("SOL ID should be Eight Characters ...")}));
    EXPECT_EQ(w.focus(), ctl::kSolId);
    EXPECT_EQ(poinfo("46200100"), "NULL|NULL");

    dialogs.messages.clear();
    w.edit(ctl::kSolId, "  54620010 ");
    w.click(ctl::kUpdate);
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{info("Updated Sucessfully..")}));
    EXPECT_EQ(poinfo("46200100"), "54620010|Y");
}

TEST_F(OfficeMapping, OnlyTheOfficeWhoseCodeIsShownIsMapped) {
    db->execute("update kolvazal.dbo.poinfo set poname = 'DUNDI S.O' where pocode = '46201601'");
    db->execute("update kolvazal.dbo.poinfo set poname = 'ST. MARY''S H.O' where pocategory = 'H'");
    open();
    map("ST. MARY'S H.O", "54620010");
    EXPECT_EQ(poinfo("46200100"), "54620010|Y");
    map("DUNDI S.O", "54620230");
    EXPECT_EQ(dialogs.messageTexts().back(), "Updated Sucessfully..");
    EXPECT_EQ(poinfo("46201601"), "54620230|Y");
    EXPECT_EQ(poinfo("46202301"), "NULL|NULL");
}

TEST_F(OfficeMapping, WithoutHeadOfficeRowASubOfficeIsRefusedAndTheWindowStaysUsable) {
    db->execute("delete from kolvazal.dbo.poinfo where pocategory = 'H'");
    FrmMapped& w = open();
    w.pressEnter(ctl::kOffice);
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{note(kNoHeadOffice)}));
    EXPECT_FALSE(w[ctl::kSolId].enabled);
    EXPECT_TRUE(w[ctl::kOffice].enabled);
    EXPECT_FALSE(w.closed());
    EXPECT_TRUE(w.click(ctl::kExit));
    EXPECT_TRUE(w.closed());
}

TEST_F(OfficeMapping, EmptyOfficeNameIsRefused) {
    FrmMapped& w = open();
    w.edit(ctl::kOffice, "   ");
    w.pressEnter(ctl::kOffice);
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{note("No File Name is selected...")}));
    EXPECT_EQ(w.focus(), ctl::kOffice);
}

TEST_F(OfficeMapping, ProvisionedOfficesAreNotOfferedAndTheWindowClosesItself) {
    db->execute("update kolvazal.dbo.poinfo set status = 'N'");
    FrmMapped& w = open();
    EXPECT_EQ(dialogs.messages, (std::vector<ShownMessage>{info("No Data available for Mapping...")}));
    EXPECT_TRUE(w.closed());
}

TEST_F(OfficeMapping, MappingTheLastOfficeLeavesTheListDisabled) {
    db->execute("update kolvazal.dbo.poinfo set status = 'Y', sol_id = '54620160' where pocode <> '46200100'");
    FrmMapped& w = open();
    map(kHeadOffice, "54620010");
    EXPECT_EQ(dialogs.messages,
              (std::vector<ShownMessage>{info("Updated Sucessfully.."), info("No Data available for Mapping...")}));
    EXPECT_FALSE(w[ctl::kOffice].enabled);
    EXPECT_FALSE(w.closed());
    w.activate();
    EXPECT_TRUE(w.closed());
}

TEST_F(OfficeMapping, ExitClosesWithoutCheckingTheBoxAndClosesTheConnection) {
    FrmMapped& w = open();
    w.select(ctl::kOffice, kHeadOffice);
    w.pressEnter(ctl::kOffice);
    w.edit(ctl::kSolId, "12");
    w.click(ctl::kExit);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(w.closed());
    EXPECT_EQ(session.connection, nullptr);
}

}  // namespace
}  // namespace tavrine::cycle
