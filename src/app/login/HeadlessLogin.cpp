#include "app/login/HeadlessLogin.h"

#include "app/shell/Connect.h"
#include "app/settings/LocalStore.h"
#include "app/login/LoginRules.h"
#include "common/Text.h"

namespace tavrine::app {

Session loginHeadless(const std::filesystem::path& folder, const std::string& user, const std::string& password) {
    Session session;
    session.programFolder = folder;
    LoginStart start;
    try {
        start = startLogin(session);
    } catch (const LocalStoreError& e) {
        throw LoginError(std::string("The settings store cannot be read: ") + e.what());
    } catch (const sql::SqlError& e) {
        throw LoginError(std::string("Cannot connect to the server: ") + e.description());
    }
    switch (start) {
        case LoginStart::NoSettings:
            throw LoginError("SQL Information not found: the settings store holds no server settings.");
        case LoginStart::NotSetUp:
            throw LoginError("The server settings are not set up: save them in the settings window first.");
        case LoginStart::WorkDatabaseMissing:
            throw LoginError("The work database kolvazal does not exist on server " + session.serverName + ".");
        case LoginStart::Ready:
            break;
    }
    auto persons = permittedPersons(session.db());
    std::string checked = checkedPassword(password);
    ConnectMaster(session);
    if (!passwordMatches(session.db(), persons, user, checked))
        throw LoginError("Invalid/Wrong Password Please Try Again...");
    session.currentUser = trimmed(user);
    return session;
}

}  // namespace tavrine::app
