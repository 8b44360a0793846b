/*
 * Checks printReport, which copies a report byte for byte into the folder's spool file and then
 * runs the folder's print script on that copy. Also checks installLpPrintScript, which installs a
 * default script. The test scripts leave log and flag files behind that show what the script was
 * given and where it ran, and script failures come back as PrintError.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "reports/engine/Printing.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace tavrine::reports {
namespace {

using testsupport::fileText;

// The print script runs detached: wait a little for what it leaves behind.
bool waitFor(const std::filesystem::path& file) {
    // 500 tries, 10 ms apart, give the script about five seconds.
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Binary mode keeps the CR LF pairs and the NUL byte exactly as given, so any change made
        // in copying shows.
        std::ofstream(folder / "report.txt", std::ios::binary) << bytes;
    }
    // The flag is touched last, so once it exists the log and the printed copy are complete.
    void installScript() {
        // Records its argument and folder, then what it was given to print.
        std::ofstream(folder / kPrintScriptName) << "echo \"$1|$(pwd)\" >> calls.log\ncat \"$1\" > printed.out\n"
                                                 << "touch done.flag\n";
    }

    testsupport::TempFolder folder{"printing"};
    const std::string bytes = std::string("Title \xC3\xA9\r\n  1.50\r\nno end", 24) + std::string(1, '\0') + "x";
};

TEST_F(PrintingTest, SpoolCopyIsByteForByteAndTheScriptGetsIt) {
    // An older, longer spool file must not leave its tail behind the new bytes.
    std::ofstream(folder / kSpoolFileName) << "an earlier, longer spool copy that must go away";
    installScript();
    printReport(folder / "report.txt", folder.path());
    // This is checked before waiting, because the spool copy is already complete when printReport
    // returns.
    EXPECT_EQ(fileText(folder / kSpoolFileName), bytes);
    ASSERT_TRUE(waitFor(folder / "done.flag"));
    EXPECT_EQ(fileText(folder / "printed.out"), bytes);
    // The script's argument is the spool file's full path, and its working directory is the report
    // folder in canonical form.
    EXPECT_EQ(fileText(folder / "calls.log"),
              (folder / kSpoolFileName).string() + "|" + std::filesystem::canonical(folder.path()).string() + "\n");
}

TEST_F(PrintingTest, MissingScriptFailsAfterTheSpoolCopyIsWritten) {
    try {
        printReport(folder / "report.txt", folder.path());
        FAIL() << "printed without a script";
    } catch (const PrintError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string(kPrintScriptName)), std::string::npos) << e.what();
    }
    // The spool copy is made before the missing script is detected.
    EXPECT_EQ(fileText(folder / kSpoolFileName), bytes);
}

TEST_F(PrintingTest, AScriptThatFailsIsAnErrorWithItsStatus) {
    struct Case {
        std::string script;
        std::string ending;
    };
    // The message ends with the exit status, then the first standard-error line without its CR
    // when there is one. A shell killed by signal 9 reports 128 + 9 = 137.
    for (const Case& c : std::vector<Case>{{"exit 3\n", "ended with exit status 3."},
                                           {"printf 'no printer\\r\\nsecond\\n' >&2; exit 2\n",
                                            "ended with exit status 2: no printer"},
                                           {"kill -9 $$\n", "ended with exit status 137."}}) {
        SCOPED_TRACE(c.script);
        std::ofstream(folder / kPrintScriptName) << c.script;
        try {
            printReport(folder / "report.txt", folder.path());
            FAIL() << "a failing script counted as printed";
        } catch (const PrintError& e) {
            const std::string text = e.what();
            EXPECT_TRUE(text.ends_with(c.ending)) << text;
        }
    }
}

TEST_F(PrintingTest, MissingReportIsAnError) {
    installScript();
    EXPECT_THROW(printReport(folder / "none.txt", folder.path()), PrintError);
    // A missing report is detected before anything is copied.
    EXPECT_FALSE(std::filesystem::exists(folder / kSpoolFileName));
}

TEST_F(PrintingTest, LpScriptIsInstalledOnceAndLeftAloneAfterwards) {
    auto script = installLpPrintScript(folder.path());
    EXPECT_EQ(script, folder / kPrintScriptName);
    EXPECT_NE(fileText(script).find("lp "), std::string::npos);
    EXPECT_NE(std::filesystem::status(script).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    std::ofstream(script) << "site's own\n";
    // An existing script, here edited by hand, is left untouched.
    installLpPrintScript(folder.path());
    EXPECT_EQ(fileText(script), "site's own\n");
}

}  // namespace
}  // namespace tavrine::reports
