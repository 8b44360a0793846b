#pragma once
// The processing reports' world with the archive trays emptied as well, for the exception reports.
#include <string>

#include "processing_world.h"
#include "text/SqlQuote.h"

namespace tavrine::reports::exceptions::testing {

using processing::testing::dashes;
using processing::testing::fileOf;
using processing::testing::kDay;
using processing::testing::L;
using processing::testing::ProcessingWorld;
using processing::testing::R;

inline std::string serial(int n) {
    std::string tail = std::to_string(n);
    return "6F9619FF-8B86-D011-B42D-" + std::string(12 - tail.size(), '0') + tail;
}

struct ExceptionWorld : ProcessingWorld {
    ExceptionWorld() {
        for (const char* table : {"FilesReceived_archive", "WorkerRecords_archive"})
            run(std::string("delete from kolvazal.dbo.") + table);
    }
    // An FTO header: received day, serial, number, count, amount, answer serial, flag, processing stamp.
    void header(const std::string& tdate, int msg, const std::string& fto, const std::string& count,
                const std::string& amount, const std::string& msg2, const std::string& flag,
                const std::string& dateupd, const char* table = "FilesReceived") {
        run(std::string("insert into kolvazal.dbo.") + table +
            " (Tdate, MsgSerial, NumberRecd, AmountRecd, FTONumber, AgencyName, MsgSerial2, Flag, DateUpd) values (" +
            tdate + ", '" + serial(msg) + "', " + count + ", " + amount + ", " + text::quoted(fto) + ", 'AGENCY', " +
            msg2 + ", " + flag + ", " + dateupd + ")");
    }
    // A payment line: serial, reference, name, office, amount, flag, processing day, account.
    void line(int msg, const std::string& ref, const std::string& name, const std::string& po,
              const std::string& amount, const std::string& flag, const std::string& processDate,
              const std::string& account, const char* table = "WorkerRecords") {
        run(std::string("insert into kolvazal.dbo.") + table +
            " (MsgSerial, TransDate, ReferenceNo, WorkerName, pocode, Amount, Flag, ProcessDate, WorkerAccount) "
            "values ('" +
            serial(msg) + "', '01/12/2026', " + text::quoted(ref) + ", " + text::quoted(name) + ", " +
            text::quoted(po) + ", " + amount + ", " + flag + ", " + processDate + ", " + text::quoted(account) + ")");
    }
};

// Opens a window, lets `fill` set its inputs, presses OK and returns the text of `file`.
template <class Window>
std::string reportOf(ExceptionWorld& world, const char* file, const std::function<void(Window&)>& fill = {}) {
    Window window(world.session, world.dialogs);
    window.load();
    if (fill) fill(window);
    window.click("CmdOk");
    EXPECT_TRUE(window.closed());
    return world.report(file);
}

}  // namespace tavrine::reports::exceptions::testing
