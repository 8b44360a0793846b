#pragma once
// The statements of the login window.
#include <string>
#include <string_view>

namespace tavrine::app {

// The work database on the server, by name.
std::string workDatabaseStatement();
// The persons who may log in: counter and report users, not disabled.
std::string permittedPersonsStatement();
// The person's stored password; values quoted so that an apostrophe in the name or in the
// transformed password cannot end the literal.
std::string passwordCheckStatement(std::string_view trimmedName, std::string_view trimmedTransformed);

}  // namespace tavrine::app
