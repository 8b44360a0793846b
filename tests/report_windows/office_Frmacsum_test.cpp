// The processed amounts of a financial year per office or per account.
#include "reports/office/Frmacsum.h"

#include "office_world.h"
#include "reports/office/OfficeWork.h"

namespace tavrine::reports::office::testing {
namespace {

// Four FTOs and eight worker lines placed around the financial year 01/04/2014 to 31/03/2015. The
// expected figures need both the line's own stamp and its FTO's closing stamp to fall inside the
// year. A4 drops out by its stamp, though FTO 21 closed in the year. C1 drops out because FTO 23
// closed in April 2015, though C1's own stamp is in March.
struct AccountYear : ::testing::Test {
    OfficeWorld world;
    Frmacsum window{world.session, world.dialogs};

    AccountYear() {
        // The serial completes the shared identifier, so worker lines name their FTO by the same
        // two characters; every FTO gets the same received date, count and amount.
        const auto fto = [&](const char* serial, const char* number, const char* closed) {
            world.fto(std::string("'2014-05-01', '6F9619FF-8B86-D011-B42D-00C04FC964") + serial + "', 1, 10.00, '" + number +
                      "', 'AG', NULL, 'P', NULL, '" + closed + "', NULL");
        };
        fto("21", "sign_S1_p2w.xml", "2014-05-02 10:00:00");
        fto("22", "sign_S2_p2w.xml", "2015-03-31 12:00:00");
        fto("23", "sign_S3_p2w.xml", "2015-04-15 10:00:00");  // closed in the next year
        fto("24", "U4_p2w.xml", "2014-05-02 10:00:00");       // not signed
        // The flag defaults to 'P'; only A5 passes another.
        const auto line = [&](const char* serial, const char* reference, const char* pocode, const char* account,
                              const char* amount, const char* stamp, const char* flag = "'P'") {
            world.workerLine(std::string("'6F9619FF-8B86-D011-B42D-00C04FC964") + serial + "', '01/05/2014', '" + reference +
                             "', 'W', '" + pocode + "', " + amount + ", " + flag + ", '" + stamp + "', '" + account +
                             "', NULL, NULL, NULL");
        };
        // Account 501 has two lines, so it counts once, with 10.00 + 5.50 = 15.5.
        line("21", "A1", "46201601", "501", "10.00", "2014-05-02 10:00:00");
        line("21", "A2", "46201601", "501", "5.50", "2014-06-02 10:00:00");
        line("21", "A3", "46202301", "601", "10.00", "2014-04-01 00:00:00");  // the year's first moment
        line("21", "A4", "46202301", "602", "10.00", "2014-03-31 10:00:00");  // the year before
        // Flag I, so this line is left out.
        line("21", "A5", "46202301", "603", "10.00", "2014-05-02 10:00:00", "'I'");
        line("22", "B1", "46201601", "502", "10.00", "2015-03-31 10:00:00");  // the year's last day
        // Left out through FTO 23's closing stamp.
        line("23", "C1", "46201601", "503", "10.00", "2015-03-20 10:00:00");
        // Left out through FTO 24.
        line("24", "D1", "46201601", "504", "10.00", "2014-05-02 10:00:00");
        window.load();
    }

    // Enter is the step that checks the year and fills the end-year note; typing alone leaves OK
    // refusing the period.
    void enterYear(const std::string& year) {
        window.edit(ctl::kCombo, year);
        window.pressEnter(ctl::kCombo);
    }
};

TEST_F(AccountYear, SummaryPerOffice) {
    // The window opens on 2012 with the summary option chosen.
    EXPECT_EQ(window.control(ctl::kCombo).text, "2012");
    EXPECT_TRUE(window.control(ctl::kOption1).checked);
    enterYear("2014");
    // The end year is the entered year plus one.
    EXPECT_EQ(window.control(ctl::kNote).caption, " - 2015");
    EXPECT_EQ(window.focus(), ctl::kOption1);
    window.click(ctl::kOk);
    EXPECT_TRUE(window.closed());
    // 46201601 gets accounts 501 and 502 with 10 + 5.5 + 10 = 25.5. 46202301 gets only 601, with
    // 10. The total line sums these to 3 accounts and 35.5.
    const std::vector<std::string> expected{
        "", "", "", "POCode wise Kolva Account Summary for the period from 01/04/2014 to 31/03/2015", dashes(56),
        " POCode        | No.of A/c | Total Amount", "               |           |             ", dashes(56),
        L("46201601", 16) + R("2", 11) + R("25.5", 15), L("46202301", 16) + R("1", 11) + R("10", 15), dashes(86),
        "Total " + std::string(10, ' ') + R("3", 11) + R("35.5", 15), dashes(86)};
    EXPECT_EQ(world.report(kAccountSummaryFile), fileOf(expected));
    EXPECT_EQ(world.dialogs.reports.size(), 1u);
}

TEST_F(AccountYear, DetailPerAccount) {
    enterYear("2014");
    window.click(ctl::kOption2);
    window.click(ctl::kOk);
    // One row per account with its number of lines and their sum: 501 has 2 lines for 15.5, while
    // 502 and 601 have one each for 10.
    const std::vector<std::string> expected{
        "", "", "", "Kolva Accountwise Transactions Details for the period from 01/04/2014 to 31/03/2015", dashes(70),
        " POCode                 | Account     |   No. of      | Total Amount",
        "                        |  Number     | Transactions  |          ", dashes(69),
        L("46201601", 16) + R("501", 21) + R("2", 15) + R("15.5", 15),
        L("46201601", 16) + R("502", 21) + R("1", 15) + R("10", 15),
        L("46202301", 16) + R("601", 21) + R("1", 15) + R("10", 15), dashes(86),
        "Total " + std::string(25, ' ') + L("3", 11) + std::string(10, ' ') + R("35.5", 15), dashes(86)};
    EXPECT_EQ(world.report(kAccountDetailFile), fileOf(expected));
}

TEST_F(AccountYear, TheLastDayOfMarchBelongsToTheYearBefore) {
    // The year 2015 starts at 01/04/2015. B1 on 31/03/2015 is before it, and so is C1's stamp, so
    // nothing is found.
    enterYear("2015");
    window.click(ctl::kOk);
    EXPECT_EQ(world.dialogs.messages,
              (std::vector<testsupport::ShownMessage>{{"No data avaialble for this finacial year...", "Message", forms::Icon::Information}}));
    // The window stays open, with OK, both options and the year enabled again for another try.
    EXPECT_FALSE(window.closed());
    for (const char* name : {ctl::kOk, ctl::kOption1, ctl::kOption2, ctl::kCombo})
        EXPECT_TRUE(window.control(name).enabled) << name;
    EXPECT_TRUE(world.dialogs.reports.empty());
}

TEST_F(AccountYear, TheYearMustBeEnteredAndANumber) {
    window.control(ctl::kOk).enabled = true;  // leaving the year enables OK without the end year
    window.click(ctl::kOk);
    EXPECT_EQ(world.dialogs.messages.back(), (testsupport::ShownMessage{"To Period should not be blank kindly use enter key...", "Message", forms::Icon::Information}));
    // After the refusal, OK goes back to disabled and focus returns to the year.
    EXPECT_FALSE(window.control(ctl::kOk).enabled);
    EXPECT_EQ(window.focus(), ctl::kCombo);

    enterYear("  ");
    EXPECT_EQ(world.dialogs.messages.back(), (testsupport::ShownMessage{"Year cannot be be blank...", "Message", forms::Icon::Information}));
    // This check comes after the blank check; neither failure sets the note or enables OK.
    enterYear("20x4");
    EXPECT_EQ(world.dialogs.messages.back(), (testsupport::ShownMessage{"The year must be a number such as 2014.", "Message", forms::Icon::Information}));
    EXPECT_TRUE(window.control(ctl::kNote).caption.empty());
    EXPECT_FALSE(window.control(ctl::kOk).enabled);
    EXPECT_TRUE(world.dialogs.reports.empty());
}

}  // namespace
}  // namespace tavrine::reports::office::testing
