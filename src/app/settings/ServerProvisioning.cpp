/*
 * Fills ServerProvisioning with the work database module's routines, each reached through the
 * session.
 */
#include "app/settings/ServerProvisioning.h"

#include "app/shell/Connect.h"
#include "db/OfficeLoading.h"
#include "db/ProvisionLogins.h"
#include "db/UpgradeSchema.h"

namespace tavrine::app {

ServerProvisioning databaseProvisioning() {
    return {
        .provisionLogins =
            [](Session& session) {
                // Each database the login provisioning asks for gets its own sa connection, built
                // from the session's server name and admin password.
                db::provisionLogins([&session](std::string_view database) {
                    return openAdminConnection(session, database);
                });
            },
        .upgradeSchema = [](sql::Connection& connection) { db::upgradeSchema(connection); },
        .refillOffices = [](Session& session) { db::refillOffices(session.db()); },
    };
}

}  // namespace tavrine::app
