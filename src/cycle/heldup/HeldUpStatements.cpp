/*
 * Builds the SQL texts for listing held-up FTOs and for settling and closing one of them by hand,
 * each returned as a plain string for the caller to run. Every caller-supplied value goes through
 * text::quoted before it is spliced in. The statements for one FTO all narrow to a single
 * msgserial through ofFto. The two list queries share their fragments: the opening list unions
 * three selects, and the after-update list stops after the second.
 */
#include "cycle/heldup/HeldUpStatements.h"

#include "text/SqlQuote.h"

namespace tavrine::cycle::heldup {
namespace {

// kSomeLinesOpen ends mid-clause at "where" and kSomeLinesOpenEnd supplies the condition, so only
// the two joined make a select: FTOs whose NumberRecd differs from the count of their lines
// without a flag.
constexpr std::string_view kSomeLinesOpen =
    "select FTONumber from (select FTONumber,MsgSerial,NumberRecd    from kolvazal.dbo.FilesReceived where (DateUpd "
    "is not null or Flag is not null)  and  MsgSerial2 is  null ) a, (select msgserial,COUNT(*) as crecd from "
    "kolvazal.dbo.WorkerRecords  where Flag is null and MsgSerial in (select MsgSerial  from "
    "kolvazal.dbo.FilesReceived where";
constexpr std::string_view kSomeLinesOpenEnd =
    " (DateUpd is not null or Flag is not null) and  MsgSerial2 is  null ) group by MsgSerial ) b  where "
    "a.msgserial = b.msgserial and numberrecd <> crecd ";
// Starts with " Union", so it must follow a complete select; it adds flagged unfinished FTOs whose
// count of unflagged lines equals NumberRecd.
constexpr std::string_view kFlaggedAllOpen =
    " Union select FTONumber from (select FTONumber,MsgSerial,NumberRecd    from kolvazal.dbo.FilesReceived where  "
    "Flag is not null and  MsgSerial2 is  null ) a, (select msgserial,COUNT(*) as crecd from "
    "kolvazal.dbo.WorkerRecords  where Flag is null and MsgSerial in (select MsgSerial  from "
    "kolvazal.dbo.FilesReceived where   Flag is not null and  MsgSerial2 is  null ) group by MsgSerial ) b  where "
    "a.msgserial = b.msgserial and numberrecd = crecd";
// Starts with "Union" and no leading space, so a space has to come before it when concatenated.
// Its line count is grouped over all serials and narrowed only by the join on msgserial.
constexpr std::string_view kSealedAllOpen =
    "Union select FTONumber from (select FTONumber,MsgSerial,NumberRecd    from kolvazal.dbo.FilesReceived  where  "
    "UpdChk is not null and Flag is null ) a, (select msgserial,COUNT(*) as crecd from kolvazal.dbo.WorkerRecords  "
    "where Flag is null  group by MsgSerial ) b  where a.msgserial = b.msgserial and numberrecd = crecd";

// A condition fragment that callers append after "where" or "and": "msgserial = " followed by the
// quoted serial.
std::string ofFto(std::string_view msgSerial) { return "msgserial = " + text::quoted(msgSerial); }

}  // namespace

std::string heldUpFtosOnLoading() {
    // The " " before kSealedAllOpen is required because that fragment has no leading space;
    // kFlaggedAllOpen brings its own.
    return " " + std::string(kSomeLinesOpen) + std::string(kSomeLinesOpenEnd) + std::string(kFlaggedAllOpen) + " " +
           std::string(kSealedAllOpen);
}

std::string heldUpFtosAfterUpdate() {
    // There is no third union here, so sealed unflagged FTOs drop out of the list after an update.
    return std::string(kSomeLinesOpen) + " " + std::string(kSomeLinesOpenEnd) + std::string(kFlaggedAllOpen) + " ";
}

std::string serialsOfFto(std::string_view ftoNumber) {
    // Can return several serials when more than one FTO row shares this number; fetchOpenFto tries
    // them in turn.
    return "select msgserial from kolvazal.dbo.filesreceived where ftonumber = " + text::quoted(ftoNumber);
}

std::string openLines(std::string_view msgSerial) {
    // openLine in HeldUpWork reads these columns by position, so their order must stay as it is.
    // Only lines whose flag is null, that is still open, are returned.
    return "select WorkerAccount,Amount , WorkerName ,TransDate,ReferenceNo ,pocode,sopincode  from "
           "kolvazal.dbo.WorkerRecords where msgserial  = " +
           text::quoted(msgSerial) + " and flag is  null";
}

std::string settleLine(std::string_view flag, std::string_view reason, std::string_view monthFirstDay,
                       std::string_view reference, std::string_view msgSerial) {
    // Because of the "flag is null" guard, a line that is already settled is never overwritten.
    // ofFto keeps the update inside this FTO even when the reference also appears in another one.
    // The row count this reports is what settleFto adds up.
    return " update kolvazal.dbo.workerrecords set flag = " + text::quoted(flag) +
           ", rejectionreason = " + text::quoted(reason) + ", processdate = " + text::quoted(monthFirstDay) +
           " where referenceno = " + text::quoted(reference) + " and flag is null  and " + ofFto(msgSerial);
}

std::string formNumberOfLines(std::string_view msgSerial) {
    // Only fills formno where it is still null, so running it again changes nothing.
    return "update kolvazal.dbo.workerrecords set formno = 1  where " + ofFto(msgSerial) + " and formno is null ";
}

std::string stampLines(std::string_view msgSerial) {
    // Recomputes the checksum of every line of the FTO from the columns settleLine writes, so it
    // has to run after all the settlements.
    return "update kolvazal.dbo.WorkerRecords set  UpdateChk =   Binary_checksum(msgserial , ReferenceNo,flag, "
           "processdate, rejectionreason, 'RT58KLOVW@PZMXQ') where " +
           ofFto(msgSerial);
}

std::string dateHeader(std::string_view msgSerial, std::string_view monthFirstDay) {
    // A header that already has a date keeps it.
    return "update kolvazal.dbo.filesreceived set dateupd =  " + text::quoted(monthFirstDay) +
           " where dateupd is null and " + ofFto(msgSerial);
}

std::string formNumberOfHeader(std::string_view msgSerial) {
    return "update kolvazal.dbo.filesreceived set formno = 1 where formno is null and  " + ofFto(msgSerial);
}

std::string closedByCounter(std::string_view msgSerial, std::string_view clerkName) {
    // The "clerkname is null" guard leaves an earlier clerk in place.
    return "update kolvazal.dbo.filesreceived set cntrname = 'Counter' , clerkname = " + text::quoted(clerkName) +
           " where clerkname is null and " + ofFto(msgSerial);
}

std::string flagHeader(std::string_view msgSerial) {
    // Sets flag 'P' with an empty reason, and only when no flag was set before.
    return "update kolvazal.dbo.filesreceived set flag = 'P', Rejectionreason = '' where flag is null and " +
           ofFto(msgSerial);
}

std::string stampHeader(std::string_view msgSerial) {
    // The checksum covers the header columns that the three updates before it set, so it runs
    // last.
    return "update kolvazal.dbo.FilesReceived set UpdChk = "
           "Binary_checksum(MsgSerial,flag,dateupd,rejectionreason,cntrname,clerkname, 'RT58KLOVW@PZMXQ') where " +
           ofFto(msgSerial);
}

}  // namespace tavrine::cycle::heldup
