/*
 * Checks ReportViewer, the form that shows a report file and prints it through the folder's print
 * script. load puts the file's text into rt1 with CR LF turned into LF, and sets the captions.
 * Command2 prints once per opening, after which it is disabled and focus moves to Command1, which
 * closes the viewer. Every outcome reaches the operator through ScriptedDialogs, and the tests
 * compare the messages it records.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "reports/engine/Printing.h"
#include "reports/engine/ReportViewer.h"
#include "support/ScriptedDialogs.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace tavrine::reports {
namespace {

using testsupport::fileText;

class ReportViewerTest : public ::testing::Test {
protected:
    // The script names its flag done.N after the run count, so each run leaves its own flag. tr
    // strips any spaces wc puts before the count.
    void SetUp() override {
        std::ofstream(folder / "ftostatus.txt", std::ios::binary) << report;
        // Each run appends one line, then marks that it has finished.
        std::ofstream(folder / kPrintScriptName) << "cat \"$1\" >> printed.out\necho run >> runs.log\n"
                                                    "touch \"done.$(wc -l < runs.log | tr -d ' ')\"\n";
    }

    // Prints once, then tries again: the script must have run exactly once more.
    void printTwice(ReportViewer& viewer, int expectedRuns) {
        EXPECT_TRUE(viewer.click("Command2"));
        EXPECT_FALSE(viewer["Command2"].enabled);
        EXPECT_EQ(viewer.focus(), "Command1");
        // The second click is refused while Print is disabled, and no second run may start.
        EXPECT_FALSE(viewer.click("Command2"));
        auto done = folder / ("done." + std::to_string(expectedRuns));
        // This waits up to five seconds for this run's flag.
        for (int i = 0; i < 500 && !std::filesystem::exists(done); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a second run would show by now
        std::ifstream runs(folder / "runs.log");
        int count = 0;
        // Counting the lines of runs.log gives the total number of runs so far, across openings.
        for (std::string line; std::getline(runs, line);) ++count;
        EXPECT_EQ(count, expectedRuns);
    }

    testsupport::TempFolder folder{"viewer"};
    testsupport::ScriptedDialogs dialogs;
    // A line of 150 dashes checks that wide lines reach the view and the spool unchanged.
    const std::string report = " Office Name :  - \r\n\r\nTitle 02/01/2015\r\n" + std::string(150, '-') + "\r\n";
};

TEST_F(ReportViewerTest, ShowsTheReportAndPrintsOncePerOpening) {
    for (int opening = 1; opening <= 2; ++opening) {
        // A fresh viewer on each opening enables Print again, so two openings give two runs and
        // two printed messages.
        ReportViewer viewer(folder / "ftostatus.txt", folder.path(), dialogs);
        viewer.load();
        EXPECT_EQ(viewer.caption, " SB Report View........");
        EXPECT_EQ(viewer["rt1"].text, " Office Name :  - \n\nTitle 02/01/2015\n" + std::string(150, '-') + "\n");
        EXPECT_EQ(viewer["Command1"].caption, "&B a c k ");
        EXPECT_EQ(viewer["Command2"].caption, "&P r i n t");
        EXPECT_TRUE(viewer["Command2"].enabled);
        printTwice(viewer, opening);
        // The spool copy is identical to the report, CR LF included, while the view uses LF.
        EXPECT_EQ(fileText(folder / kSpoolFileName), report);
        viewer.click("Command1");
        EXPECT_TRUE(viewer.closed());
    }
    EXPECT_EQ(fileText(folder / "printed.out"), report + report);
    const testsupport::ShownMessage printed{std::string(kPrintedMessage), "DV - Utility", forms::Icon::Information};
    EXPECT_EQ(dialogs.messages, (std::vector<testsupport::ShownMessage>{printed, printed}));
}

TEST_F(ReportViewerTest, AFailingPrintScriptIsShownWithItsStatusAndFirstErrorLine) {
    std::ofstream(folder / kPrintScriptName) << "echo 'lp: Error - Scheduler not responding.' >&2\necho more >&2\nexit 1\n";
    ReportViewer viewer(folder / "ftostatus.txt", folder.path(), dialogs);
    viewer.load();
    viewer.click("Command2");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Only the script's first standard-error line is added to the message; the second line is
    // dropped.
    EXPECT_EQ(dialogs.messages[0].text, "The report was not printed: the print script " +
                                            (folder / kPrintScriptName).string() +
                                            " ended with exit status 1: lp: Error - Scheduler not responding.");
    EXPECT_EQ(dialogs.messages[0].icon, forms::Icon::Critical);
    EXPECT_TRUE(viewer["Command2"].enabled);  // the operator may try again
}

TEST_F(ReportViewerTest, MissingReportIsShownAndTheViewerCloses) {
    ReportViewer viewer(folder / "none.txt", folder.path(), dialogs);
    viewer.load();
    // load itself closes the viewer when the report cannot be read.
    EXPECT_TRUE(viewer.closed());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("none.txt"), std::string::npos);
    EXPECT_EQ(dialogs.messages[0].title, "DV - Utility");
}

TEST_F(ReportViewerTest, MissingPrintScriptIsShownAndPrintStaysAvailable) {
    std::filesystem::remove(folder / kPrintScriptName);
    ReportViewer viewer(folder / "ftostatus.txt", folder.path(), dialogs);
    viewer.load();
    viewer.click("Command2");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(std::string(kPrintScriptName)), std::string::npos);
    EXPECT_EQ(dialogs.messages[0].icon, forms::Icon::Critical);
    // The spool copy is already written by the time the missing script is reported.
    EXPECT_EQ(fileText(folder / kSpoolFileName), report);
    EXPECT_TRUE(viewer["Command2"].enabled);
    // Unlike a missing report, a missing script leaves the viewer open.
    EXPECT_FALSE(viewer.closed());
}

}  // namespace
}  // namespace tavrine::reports
