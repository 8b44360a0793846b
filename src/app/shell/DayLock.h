#pragma once
// One operator at a time on the day's data: every window that writes the day (extraction,
// correction and split, generation, rejection and regeneration, update, transaction IDs, the
// repairs) holds the day's application lock on the server while it runs. The lock belongs to a
// connection of its own, so the server drops it when that connection ends, also when the program
// is killed.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/Session.h"
#include "sql/Connection.h"

namespace tavrine::app {

// The menu caption of a day-writing window, by form name (the name itself when not one of them).
std::string dayWindowCaption(std::string_view window);

// Takes the day's lock for `window` without waiting. When another connection holds it, returns
// the caption of the window running there (empty when it cannot be told) and takes nothing.
std::optional<std::string> takeDayLock(sql::Connection& db, std::string_view window);
// Gives the lock back; nothing happens when the connection is already gone.
void releaseDayLock(sql::Connection& db, std::string_view window) noexcept;

// The refusal shown to the second operator.
std::string dayLockRefusal(std::string_view window, std::string_view holder);

// Holds the day's lock while it lives, on a connection of its own to the session's server (the
// windows replace and close the shared connection at will). Throws SqlError when the server
// cannot be reached.
class DayLock {
public:
    DayLock(const app::Session& session, std::string_view window);
    ~DayLock();
    DayLock(const DayLock&) = delete;
    DayLock& operator=(const DayLock&) = delete;
    bool held() const { return !refusedBy_; }
    // The caption of the window holding the lock when this one was refused.
    const std::optional<std::string>& refusedBy() const { return refusedBy_; }

private:
    std::unique_ptr<sql::Connection> connection_;
    std::string window_;
    std::optional<std::string> refusedBy_;
};

}  // namespace tavrine::app
