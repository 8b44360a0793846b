#pragma once
// What the login window checks, apart from the window itself: where the settings lead, who
// may log in, and whether a typed password is the person's.
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/Session.h"
#include "sql/Connection.h"

namespace tavrine::app {

// Where loading the login window leads.
enum class LoginStart {
    NoSettings,           // the settings table holds no row
    NotSetUp,             // the row was not written by the settings window
    WorkDatabaseMissing,  // connected, but the server has no database kolvazal
    Ready,                // connected; the user list can be filled
};

// Reads the settings row into the session, opens the shared connection and checks that the
// work database exists. Throws LocalStoreError (store or table missing) or SqlError (connecting).
LoginStart startLogin(Session& session);

// The persons who may log in (counter and report users, not disabled), trimmed, in server order.
std::vector<std::string> permittedPersons(sql::Connection& connection);

// The password as it is checked: a typed password of 8 or more characters (trimmed) is cut
// to its first 8 characters.
std::string checkedPassword(std::string_view typed);

// Whether `name` (one of `permitted`, compared without regard to case) logs in with `password`
// (already cut by checkedPassword). A password without a transformed form never matches.
bool passwordMatches(sql::Connection& connection, const std::vector<std::string>& permitted, std::string_view name,
                     std::string_view password);

}  // namespace tavrine::app
