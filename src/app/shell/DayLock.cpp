/*
 * Keeps the windows that change the day's data from running at the same time, on several computers
 * or in several windows, using SQL Server application locks owned by a connection's session. A
 * window first takes its own mark lock and then the shared day lock. When the day lock is refused,
 * the marks of the other windows are probed to name the one holding it. DayLock does this on a
 * connection of its own that lasts as long as the object.
 */
#include "app/shell/DayLock.h"

#include <array>
#include <utility>

#include "app/shell/Connect.h"
#include "sql/Quote.h"
#include "sql/open/OpenConnection.h"

namespace tavrine::app {
namespace {

// The windows that change the day's data, with their menu captions.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kDayWindows{{
    {"FrmWrongcode", "Extact CBS Data"},
    {"FrmCorrectAcNo", "Update Correct A/c Status"},
    {"FrmGenerate", "Generate TTUM File"},
    {"FrmReGenerate", "Reject Transactions"},
    {"FrmUpdate", "Update Processed Data"},
    {"FrmTransactionID", "Update Transaction ID"},
    {"FrmImproper", "Improper Processing"},
    {"FrmUpdatePOname", "Heldup FTOs Manual Updation"},
    {"FrmLedger1", "Delete Account No."},
    {"FrmMapped", "Mapping CBS Office"},
    {"Frmzalkolva", "Import Tavrine Accounts"},
    {"FrmTransfer", "Backup-Restore"},
    {"Frmxmlfile", "XML File Creation"},
    {"FrmDiff", "FTO With Junk A/c Numbers"},
}};

constexpr std::string_view kDayResource = "tavrine.day";

// The lock of the day, and one lock per window that marks which window holds the day's.
std::string windowResource(std::string_view window) { return std::string(kDayResource) + "." + std::string(window); }

// 0 or 1: granted; -1: held by another connection.
int getAppLock(sql::Connection& db, const std::string& resource) {
    // A zero timeout makes sp_getapplock answer at once instead of waiting; Session ownership ties
    // the lock to this connection, so closing the connection frees the lock.
    auto rs = db.query("SET NOCOUNT ON; DECLARE @status int; EXEC @status = sp_getapplock @Resource = " +
                       sql::quoted(resource) +
                       ", @LockMode = 'Exclusive', @LockOwner = 'Session', @LockTimeout = 0; SELECT @status AS status");
    // No result row, or a NULL status, counts as refused.
    if (!rs->next() || rs->at(0).isNull()) return -1;
    return static_cast<int>(rs->at(0).toInteger());
}

void releaseAppLock(sql::Connection& db, const std::string& resource) {
    db.execute("EXEC sp_releaseapplock @Resource = " + sql::quoted(resource) + ", @LockOwner = 'Session'");
}

// Which other window's mark is held elsewhere.
std::string holderOf(sql::Connection& db, std::string_view asking) {
    for (const auto& [name, caption] : kDayWindows) {
        if (name == asking) continue;
        const std::string mark = windowResource(name);
        // A refused mark means that window is running elsewhere; a granted mark was only a probe
        // and is released at once.
        if (getAppLock(db, mark) < 0) return std::string(caption);
        releaseAppLock(db, mark);
    }
    return {};
}

}  // namespace

std::string dayWindowCaption(std::string_view window) {
    for (const auto& [name, caption] : kDayWindows)
        if (name == window) return std::string(caption);
    return std::string(window);
}

std::optional<std::string> takeDayLock(sql::Connection& db, std::string_view window) {
    const std::string mark = windowResource(window);
    // If this window's own mark is held elsewhere, the same window is already running, and its
    // caption is returned.
    if (getAppLock(db, mark) < 0) return dayWindowCaption(window);
    if (getAppLock(db, std::string(kDayResource)) >= 0) return std::nullopt;
    // Another window holds the day lock, so the mark is released and this connection keeps no
    // lock; an empty holder means no other mark was found held.
    releaseAppLock(db, mark);
    return holderOf(db, window);
}

void releaseDayLock(sql::Connection& db, std::string_view window) noexcept {
    if (!db.isOpen()) return;
    try {
        releaseAppLock(db, std::string(kDayResource));
        releaseAppLock(db, windowResource(window));
    } catch (const std::exception&) {
        // the connection's end releases what is left
    }
}

std::string dayLockRefusal(std::string_view window, std::string_view holder) {
    const std::string running = holder.empty() ? std::string("another window of the day") : "\"" + std::string(holder) + "\"";
    return "\"" + dayWindowCaption(window) + "\" cannot run now: " + running +
           " is running on this day's data at another computer or in another window. Try again when it has finished.";
}

DayLock::DayLock(const app::Session& session, std::string_view window)
    : connection_(sql::openConnection(app::sharedConnectionText(session.sharedPassword, session.serverName),
                                      session.programFolder)),
      window_(window) {
    refusedBy_ = takeDayLock(*connection_, window_);
}

DayLock::~DayLock() {
    // A refused DayLock holds no lock, so only a granted one releases.
    if (!refusedBy_) releaseDayLock(*connection_, window_);
    connection_->close();
}

}  // namespace tavrine::app
