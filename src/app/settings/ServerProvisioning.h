#pragma once
// The work the settings window's Save does on the server once it has connected: the SQL
// logins, the work database's layout, and (when the operator asks for it) the office refill.
#include <functional>

#include "app/shell/Session.h"

namespace tavrine::app {

struct ServerProvisioning {
    std::function<void(Session&)> provisionLogins;  // ProvisionLogins
    std::function<void(sql::Connection&)> upgradeSchema;  // UpgradeSchema, on the work connection
    std::function<void(Session&)> refillOffices;    // the office table emptied and reloaded unmapped
};

// The provisioning the program runs, through the work database module.
ServerProvisioning databaseProvisioning();

}  // namespace tavrine::app
