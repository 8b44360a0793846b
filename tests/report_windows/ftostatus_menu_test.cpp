/*
 * Checks that the main window's FTO status menu entries open the expected windows, each of which
 * then writes a report. The main window is built over the fixture's session and scripted dialogs,
 * a shell that ignores showMain and records endProgram, a day-first short date format and the
 * program's window catalogue. For each entry, a callback plays the operator inside the opened
 * window.
 */
#include "app/mainwin/LodgeMain.h"
#include "catalogue/ProgramWindows.h"
#include "ftostatus_world.h"

namespace tavrine::reports::ftostatus::testing {
namespace {

class QuietShell : public app::Shell {
public:
    void showMain(std::unique_ptr<forms::Form>) override {}
    void endProgram() override { ended_ = true; }
    bool ending() const override { return ended_; }

private:
    bool ended_ = false;
};

struct FtoStatusMenu : FtoStatusWorld {
    QuietShell shell;
    app::FixedShortDateFormat dayMonthYear{"dd/MM/yyyy"};
    const app::WindowCatalogue windows = catalogue::programWindows();
    // Members initialize in declaration order, so shell, the date format and the catalogue exist
    // before main is built from them.
    app::LodgeMain main{session, dialogs, shell, app::ServerProvisioning{}, dayMonthYear, windows};
};

TEST_F(FtoStatusMenu, EachEntryOpensItsWindowWhichWritesTheReport) {
    constexpr const char* kSerial = "61111111-2222-3333-4444-555555555501";
    const Fto fto{kSerial, "Sign_MENU_FTO_N061621383790_p2w.xml", "03/02/2026", 1, "10"};
    addFto(fto);
    // Closed fully, so each window's report names this FTO.
    closeFto(fto, "03/04/2026", true);

    // entry goes to main.open, window is the name the dialogs record, caption is compared exactly
    // and typed goes into the search box.
    struct Case {
        const char* entry;
        const char* window;
        const char* caption;
        std::string typed;
    };
    const std::vector<Case> cases{
        {"FTONo", "FrmFTOStatusF", "Tracking of FTO Status by FTO Number ", fto.number},
        {"MsgNo", "FrmFTOStatus", "Tracking of FTO Status by Serial Number", kSerial},
        {"FTOBank", "FrmPFMSStatus", "Tracking of FTO Status by Serial Number", "N061621383790"},
        {"TrackPFMS", "e_FrmPFMSStatus", "Tracking of FTO Status by Serial Number", "N061621383790"},
    };
    for (const auto& c : cases) {
        // Cleared per entry, so the count of one below refers to this entry's window alone.
        dialogs.reports.clear();
        std::string caption;
        bool closed = false;
        // Runs when the entry's window opens: it records the caption, types the search value,
        // presses View and notes whether the window closed.
        dialogs.inWindow([&](forms::Form& window) {
            caption = window.caption;
            window.edit(ctl::kSearchValue, c.typed);
            window.click(ctl::kView);
            closed = window.closed();
        });
        main.open(c.entry);
        EXPECT_EQ(dialogs.windows.back(), c.window);
        EXPECT_EQ(caption, c.caption);
        EXPECT_TRUE(closed) << c.entry;
        // ASSERT stops the loop before reports[0] is read when no report was made.
        ASSERT_EQ(dialogs.reports.size(), 1u) << c.entry;
        EXPECT_NE(dialogs.reports[0].text.find("Sign_MENU_FTO_N061621383790_p2w.xml"), std::string::npos) << c.entry;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace tavrine::reports::ftostatus::testing
