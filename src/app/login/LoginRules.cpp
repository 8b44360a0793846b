#include "app/login/LoginRules.h"

#include <algorithm>

#include "app/shell/Connect.h"
#include "app/login/LoginStatements.h"
#include "app/login/PasswordTransform.h"
#include "app/settings/SettingsStore.h"
#include "common/Text.h"

namespace tavrine::app {

LoginStart startLogin(Session& session) {
    auto row = readSettingsRow(session.programFolder);
    if (!row) return LoginStart::NoSettings;
    if (!isSetUp(*row)) return LoginStart::NotSetUp;
    session.serverName = upperAscii(row->server);
    session.sharedPassword = decodedPassword(*row);
    session.adminPassword = session.sharedPassword;
    openShared(session, sharedConnectionText(session.sharedPassword, trimmed(row->server)));
    auto found = session.db().query(workDatabaseStatement());
    return found->next() ? LoginStart::Ready : LoginStart::WorkDatabaseMissing;
}

std::vector<std::string> permittedPersons(sql::Connection& connection) {
    std::vector<std::string> persons;
    auto rows = connection.query(permittedPersonsStatement());
    while (rows->next()) persons.push_back(trimmed(rows->at(0).toText()));
    return persons;
}

std::string checkedPassword(std::string_view typed) {
    return characterCount(trimmed(typed)) >= 8 ? firstCharacters(typed, 8) : std::string(typed);
}

bool passwordMatches(sql::Connection& connection, const std::vector<std::string>& permitted, std::string_view name,
                     std::string_view password) {
    std::string person = upperAscii(trimmed(name));
    bool listed = std::any_of(permitted.begin(), permitted.end(),
                              [&](const std::string& p) { return upperAscii(p) == person; });
    if (!listed) return false;
    auto transformed = transformedPassword(password);
    if (!transformed) return false;
    auto rows = connection.query(passwordCheckStatement(trimmed(name), trimmed(*transformed)));
    return rows->next();
}

}  // namespace tavrine::app
