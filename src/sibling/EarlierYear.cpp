#include "sibling/EarlierYear.h"

#include <string>

#include "db/Stamps.h"
#include "sql/Quote.h"

namespace tavrine::sibling {

namespace {

void fto(sql::Connection& owner, const std::string& serial, const std::string& number, const std::string& closed) {
    owner.execute("insert into kolvazal.dbo.FilesReceived (Tdate, MsgSerial, NumberRecd, AmountRecd, DateUpd, Flag, "
                  "RejectionReason, cntrname, clerkname, Formno, AgencyName, FTONumber) values ('2014-06-01', " +
                  sql::quoted(serial) + ", 2, 0, " + sql::quoted(closed) + ", 'P', '', 'Bridge', 'demo', 1, " +
                  "'GP DEMO', " + sql::quoted(number) + ")");
}

void line(sql::Connection& owner, const std::string& serial, const std::string& reference, const std::string& pocode,
          const std::string& account, const char* amount, const char* processed) {
    owner.execute("insert into kolvazal.dbo.WorkerRecords (MsgSerial, TransDate, ReferenceNo, WorkerName, pocode, Amount, "
                  "Flag, ProcessDate, RejectionReason, WorkerAccount, Formno) values (" +
                  sql::quoted(serial) + ", '01/06/2014', " + sql::quoted(reference) + ", 'DEMO WORKER', " +
                  sql::quoted(pocode) + ", " + amount + ", 'P', " + sql::quoted(processed) + ", '', " +
                  sql::quoted(account) + ", 1)");
}

}  // namespace

void loadEarlierYear(sql::Connection& owner, const std::vector<Office>& offices) {
    const std::string first = "6F9619FF-8B86-D011-B42D-2014000000A1";
    const std::string second = "6F9619FF-8B86-D011-B42D-2014000000A2";
    fto(owner, first, "sign_DEMO2014_000001_p2w.xml", "2014-06-03 15:30:00");
    fto(owner, second, "Sign_DEMO2015_000002_p2w.xml", "2015-03-31 15:30:00");
    int reference = 0;
    const auto next = [&] { return "DEMO2014REF" + std::to_string(++reference); };
    // Every office's first accounts of the year; an account paid twice counts once.
    for (std::size_t i = 0; i < offices.size() && i < 3; ++i) {
        const std::string code = offices[i].pocode;
        const std::string account = "9" + code.substr(code.size() - 4);
        line(owner, first, next(), code, account + "01", "204.00", "2014-06-03 15:30:00");
        line(owner, first, next(), code, account + "01", "102.00", "2014-09-03 15:30:00");
        line(owner, second, next(), code, account + "02", "408.00", "2015-03-31 10:00:00");
    }
    // An office the NIC records do not know.
    line(owner, second, next(), "46209901", "9990101", "204.00", "2015-03-31 10:00:00");
    owner.execute("update kolvazal.dbo.WorkerRecords set RcdChk = " + std::string(db::stamp::kReceipt) +
                  " where RcdChk is null");
    owner.execute("update kolvazal.dbo.WorkerRecords set UpdateChk = " + std::string(db::stamp::kLine) +
                  " where Flag is not null and UpdateChk is null");
    owner.execute("update kolvazal.dbo.FilesReceived set UpdChk = " + std::string(db::stamp::kFto) +
                  " where Flag is not null and UpdChk is null");
}

}  // namespace tavrine::sibling
