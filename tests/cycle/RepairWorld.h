#pragma once
// A day-end world with helpers that leave FTOs in the states an interrupted processed-data
// update leaves them in, and the checks that tell a closed FTO.
#include <memory>
#include <string>
#include <vector>

#include "DayEndWorld.h"
#include "app/shell/Shell.h"
#include "db/Stamps.h"

namespace tavrine::cycle::testing {

class EndingShell : public app::Shell {
public:
    void showMain(std::unique_ptr<forms::Form>) override {}
    void endProgram() override { ended = true; }
    bool ending() const override { return ended; }
    bool ended = false;
};

struct RepairWorld : DayEndWorld {
    EndingShell shell;

    std::string q(std::size_t fto) const { return sql::quoted(serial(fto)); }

    // The open lines of `fto` staged on `day`, processed that day and copied into the history,
    // the header dated: an update that stopped right after its copy.
    std::vector<StagedLine> processedInHistory(std::size_t fto, std::chrono::year_month_day day) {
        auto lines = stage(fto, day);
        const std::string d = sql::quoted(monthFirst(day));
        db->execute("update kolvazal.dbo.TavrineTrantemp set Status = 'P', Remarks = '', ProcessedDate = " + d +
                    " where MsgSerial = " + q(fto));
        db->execute("insert into kolvazal.dbo.TavrineTransactions select * from kolvazal.dbo.TavrineTrantemp where "
                    "MsgSerial = " + q(fto));
        db->execute("delete from kolvazal.dbo.TavrineTrantemp where MsgSerial = " + q(fto));
        db->execute("update kolvazal.dbo.FilesReceived set DateUpd = " + d + " where MsgSerial = " + q(fto));
        return lines;
    }

    // Every line of `fto` written back as processed on `day` and sealed.
    void settled(std::size_t fto, std::chrono::year_month_day day) {
        db->execute("update kolvazal.dbo.WorkerRecords set Flag = 'P', RejectionReason = '', ProcessDate = " +
                    sql::quoted(monthFirst(day)) + " where MsgSerial = " + q(fto));
        db->execute("update kolvazal.dbo.WorkerRecords set UpdateChk = " + std::string(db::stamp::kLine) +
                    " where MsgSerial = " + q(fto));
    }

    std::string flagOf(const std::string& reference) {
        return text("select isnull(Flag,'-') + '|' + isnull(RejectionReason,'') from kolvazal.dbo.WorkerRecords "
                    "where ReferenceNo = " + sql::quoted(reference));
    }

    std::string header(std::size_t fto) {
        return text("select isnull(Flag,'-') + '|' + isnull(convert(varchar(10),DateUpd,101),'-') + '|' + "
                    "isnull(convert(varchar(20),UpdChk),'-') + '|' + isnull(cntrname,'-') from "
                    "kolvazal.dbo.FilesReceived where MsgSerial = " + q(fto));
    }

    std::int64_t lines(std::size_t fto, const std::string& condition) {
        return count("select count(*) from kolvazal.dbo.WorkerRecords where MsgSerial = " + q(fto) + " and (" +
                     condition + ")");
    }

    // Header flagged 'P' on `day` with a valid stamp, every line with a status and a valid stamp.
    bool closedOn(std::size_t fto, std::chrono::year_month_day day) {
        return count("select count(*) from kolvazal.dbo.FilesReceived where Flag = 'P' and DateUpd = " +
                     sql::quoted(monthFirst(day)) + " and UpdChk = " + std::string(db::stamp::kFto) +
                     " and MsgSerial = " + q(fto)) == 1 &&
               lines(fto, "Flag is null or Flag = 'E' or UpdateChk is null or UpdateChk <> " +
                              std::string(db::stamp::kLine)) == 0;
    }
};

}  // namespace tavrine::cycle::testing
