#include "forms/Form.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/ScriptedDialogs.h"

namespace tavrine::forms {
namespace {

using testsupport::ScriptedDialogs;

Control make(std::string name, ControlKind kind, std::string caption = {}) {
    return forms::makeControl(std::move(name), kind, std::move(caption));
}

// A settings-like window: two text boxes, Save and Exit, a status label between them.
class SmallWindow : public ::testing::Test {
protected:
    SmallWindow() : form("Sample", "Sample window", dialogs) {
        form.add(make("Label2", ControlKind::Label, "Server Name"));
        form.add(make("txt1", ControlKind::TextBox));
        form.add(make("t3", ControlKind::TextBox)).passwordChar = '#';
        form.add(make("Label5", ControlKind::Label));
        form.add(make("scmd", ControlKind::Button, "&Save"));
        form.add(make("ccmd", ControlKind::Button, "&Exit"));
        form.observe([this] { ++notifications; });
    }
    ScriptedDialogs dialogs;
    Form form;
    int notifications = 0;
};

TEST_F(SmallWindow, TypingAppliesUpperCaseAndLengthAndFiresChangePerKeystroke) {
    int changes = 0;
    form["txt1"].onChange = [&] { ++changes; };
    form["txt1"].upperCase = true;
    form["txt1"].maxLength = 5;
    EXPECT_TRUE(form.type("txt1", "ab1-xyz"));
    EXPECT_EQ(form["txt1"].text, "AB1-X");
    EXPECT_EQ(changes, 5);  // the keystrokes past the limit change nothing
    EXPECT_EQ(form.focus(), "txt1");

    form.upperCaseTyping = true;
    form.edit("t3", "pass é");
    EXPECT_EQ(form["t3"].text, "PASS é");  // bytes outside ASCII are left alone
}

TEST_F(SmallWindow, KeyPressSeesTheUpperCasedCharacter) {
    std::string seen;
    form.upperCaseTyping = true;
    form["txt1"].onKeyPress = [&](char ch) { seen += ch; };
    form.type("txt1", "a1b");
    EXPECT_EQ(seen, "A1B");
}

TEST_F(SmallWindow, EnterFiresTheHandlerOrMovesToTheNextUsableControl) {
    form["txt1"].onEnter = [&] { form.setFocus("t3"); };
    form.pressEnter("txt1");
    EXPECT_EQ(form.focus(), "t3");

    // Window-wide Enter-to-Tab skips labels and disabled controls, and wraps around.
    form.enterMovesFocus = true;
    form["scmd"].enabled = false;
    form.pressEnter("t3");
    EXPECT_EQ(form.focus(), "ccmd");
    form.pressEnter("ccmd");
    EXPECT_EQ(form.focus(), "ccmd");  // Enter on a button presses it and leaves the focus there
    form.setFocus("t3");
    form.pressEnter("t3");
    EXPECT_EQ(form.focus(), "ccmd");
    form.focusNext();
    EXPECT_EQ(form.focus(), "txt1");  // wraps around
}

TEST_F(SmallWindow, EnterOnAButtonPressesIt) {
    int clicks = 0;
    form["scmd"].onClick = [&] { ++clicks; };
    form.pressEnter("scmd");
    form["scmd"].enabled = false;
    EXPECT_FALSE(form.pressEnter("scmd"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(SmallWindow, TypedEnterKeyIsAnEnterPress) {
    int enters = 0;
    form["txt1"].onEnter = [&] { ++enters; };
    form.type("txt1", "abc\r");
    EXPECT_EQ(form["txt1"].text, "abc");
    EXPECT_EQ(enters, 1);
}

TEST_F(SmallWindow, DisabledOrHiddenControlsIgnoreThePerson) {
    int clicks = 0;
    form["scmd"].onClick = [&] { ++clicks; };
    form["scmd"].enabled = false;
    EXPECT_FALSE(form.click("scmd"));
    form["scmd"].enabled = true;
    form["scmd"].visible = false;
    EXPECT_FALSE(form.click("scmd"));
    form["txt1"].enabled = false;
    EXPECT_FALSE(form.type("txt1", "x"));
    EXPECT_EQ(form["txt1"].text, "");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(notifications, 0);
}

TEST_F(SmallWindow, ControlsInsideADisabledFrameAreDisabled) {
    form.add(make("Frame1", ControlKind::Frame, "Options")).enabled = false;
    auto& inside = form.add(make("Check1", ControlKind::CheckBox, "Inside"));
    inside.place.parent = "Frame1";
    EXPECT_FALSE(form.click("Check1"));
    form["Frame1"].enabled = true;
    EXPECT_TRUE(form.click("Check1"));
    EXPECT_TRUE(inside.checked);
}

TEST_F(SmallWindow, ObserversHearOnceAfterEachOperationAndAfterAHandlerThrows) {
    form["scmd"].onClick = [&] {
        form["Label5"].caption = "Processing please wait...";
        form.refresh();  // show the status line now
        form.setFocus("ccmd");
        form.setBusy(true);
        form.setBusy(false);
    };
    form.click("scmd");
    EXPECT_EQ(notifications, 1 + 2 + 1);  // refresh, two busy changes, end of the click

    notifications = 0;
    form["ccmd"].onClick = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(form.click("ccmd"), std::runtime_error);
    EXPECT_EQ(notifications, 1);
}

TEST_F(SmallWindow, FocusChangesFireOutThenIn) {
    std::string order;
    form["txt1"].onFocusOut = [&] { order += "txt1-out "; };
    form["t3"].onFocusIn = [&] { order += "t3-in"; };
    form.setFocus("txt1");
    form.setFocus("t3");
    EXPECT_EQ(order, "txt1-out t3-in");
    form.setFocus("Label2");  // labels never take the focus
    EXPECT_EQ(form.focus(), "t3");
}

TEST_F(SmallWindow, LeavingForExitRunsNoCheckOfTheFieldLeft) {
    int checks = 0;
    form["txt1"].onFocusOut = [&] {
        ++checks;
        form.setFocus("txt1");  // a failing check keeps the focus in its field
    };
    int exits = 0;
    form["ccmd"].onClick = [&] { ++exits; };
    form.setFocus("txt1");
    EXPECT_TRUE(form.click("ccmd"));
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(exits, 1);
    form.setFocus("txt1");
    form.click("scmd");  // any other button still checks
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(form.focus(), "txt1");

    for (const char* caption : {"Exit", "&Exit", "&CLOSE", "&B a c k ", "E&xit"})
        EXPECT_TRUE(leavingCaption(caption)) << caption;
    for (const char* caption : {"&Save", "Exit All", "OK", ""}) EXPECT_FALSE(leavingCaption(caption)) << caption;
}

TEST_F(SmallWindow, UnknownControlNamesTheWindowAndTheControl) {
    try {
        form.click("Command9");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "window Sample has no control 'Command9'");
    }
}

TEST_F(SmallWindow, LoadRunsLoadThenActivateUnlessTheWindowClosedItself) {
    std::string order;
    form.onLoad = [&] { order += "load "; };
    form.onActivate = [&] { order += "activate "; };
    form.onUnload = [&] { order += "unload"; };
    form.load();
    form.close();
    form.close();
    EXPECT_EQ(order, "load activate unload");
    EXPECT_TRUE(form.closed());

    Form other("Other", "", dialogs);
    bool activated = false;
    other.onLoad = [&] { other.close(); };
    other.onActivate = [&] { activated = true; };
    other.load();
    EXPECT_FALSE(activated);
}

class Choices : public ::testing::Test {
protected:
    Choices() : form("Choices", "", dialogs) {
        auto& combo = form.add(make("cc3", ControlKind::ComboBox));
        combo.items = {"Invalid A/c", "Invalid POCODE", "DSC Mismatch"};
        form.add(make("Opt1", ControlKind::OptionButton, "One")).checked = true;
        form.add(make("Opt2", ControlKind::OptionButton, "Two"));
        auto& list = form.add(make("LvMasterList", ControlKind::ListView));
        list.checkBoxes = true;
        list.columns = {{"Account No."}, {"Amount"}};
        list.rows = {{{"A1", "10.00"}, false, "k1"}, {{"A2", "20.00"}, false, "k2"}};
    }
    ScriptedDialogs dialogs;
    Form form;
};

TEST_F(Choices, ComboSelectionByIndexOrTextSetsTheText) {
    int changes = 0;
    form["cc3"].onChange = [&] { ++changes; };
    EXPECT_TRUE(form.select("cc3", "DSC Mismatch"));
    EXPECT_EQ(form["cc3"].selected, 2);
    EXPECT_EQ(form["cc3"].text, "DSC Mismatch");
    EXPECT_FALSE(form.select("cc3", 3));
    EXPECT_FALSE(form.select("cc3", "Unknown"));
    EXPECT_TRUE(form.edit("cc3", "Invalid POCODE"));  // typing an item's text selects it
    EXPECT_EQ(form["cc3"].selected, 1);
    form.edit("cc3", "Other");
    EXPECT_EQ(form["cc3"].selected, -1);
    EXPECT_EQ(changes, 3);
}

TEST_F(Choices, OptionButtonsOfOneParentExcludeEachOther) {
    form.click("Opt2");
    EXPECT_FALSE(form["Opt1"].checked);
    EXPECT_TRUE(form["Opt2"].checked);
    form.check("Opt1", true);
    EXPECT_TRUE(form["Opt1"].checked);
    EXPECT_FALSE(form["Opt2"].checked);
}

TEST_F(Choices, RowChecksFireTheHandlerOnlyOnChange) {
    std::vector<int> checkedRows;
    form["LvMasterList"].onItemCheck = [&](int row) { checkedRows.push_back(row); };
    EXPECT_TRUE(form.checkRow("LvMasterList", 1, true));
    EXPECT_TRUE(form.checkRow("LvMasterList", 1, true));
    EXPECT_FALSE(form.checkRow("LvMasterList", 2, true));
    EXPECT_EQ(checkedRows, std::vector<int>{1});
    EXPECT_TRUE(form["LvMasterList"].rows[1].checked);
    EXPECT_EQ(form["LvMasterList"].rows[1].key, "k2");

    form["LvMasterList"].checkBoxes = false;
    EXPECT_FALSE(form.checkRow("LvMasterList", 0, true));
}

}  // namespace
}  // namespace tavrine::forms

namespace tavrine::forms {
namespace {

TEST(Menus, OnlyReachableEntriesCanBeClicked) {
    testsupport::ScriptedDialogs dialogs;
    Form main("LodgeMain", "Main", dialogs);
    std::vector<std::string> opened;
    MenuItem cycle{"cycle", "Cycle", true, true, {}, {}};
    cycle.entries.push_back({"Ecbsdata", "Extract", true, true, {}, [&] { opened.push_back("Ecbsdata"); }});
    cycle.entries.push_back({"TTUMFILE", "TTUM", false, true, {}, [&] { opened.push_back("TTUMFILE"); }});
    main.menus.push_back(cycle);

    EXPECT_TRUE(main.clickMenu("Ecbsdata"));
    EXPECT_FALSE(main.clickMenu("TTUMFILE"));
    main.menu("TTUMFILE").enabled = true;
    main.menu("cycle").enabled = false;
    EXPECT_FALSE(main.clickMenu("Ecbsdata"));
    EXPECT_FALSE(main.clickMenu("cycle"));  // a submenu is not a command
    EXPECT_THROW(main.clickMenu("nothing"), std::out_of_range);
    EXPECT_EQ(opened, std::vector<std::string>{"Ecbsdata"});
}

TEST(ScriptedWindows, AWindowOpenedByAHandlerLoadsAndRunsItsScript) {
    testsupport::ScriptedDialogs dialogs;
    Form settings("ServerDet", "Settings", dialogs);
    settings.add(make("txt1", ControlKind::TextBox));
    settings.onLoad = [&] { settings["txt1"].text = "LOADED"; };
    Form login("Loginfrm", "Login", dialogs);
    login.onLoad = [&] { dialogs.showWindow(settings); };
    std::string seen;
    dialogs.inWindow([&](Form& w) {
        seen = w["txt1"].text;
        w.close();
    });
    login.load();
    EXPECT_EQ(seen, "LOADED");
    EXPECT_TRUE(settings.closed());
    EXPECT_EQ(dialogs.windows, std::vector<std::string>{"ServerDet"});
    dialogs.expectAllUsed();
}

}  // namespace
}  // namespace tavrine::forms
