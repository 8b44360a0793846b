#pragma once
// The sibling savings system keeps each person's password in a transformed form; a login
// compares the transformed typed password with it.
#include <optional>
#include <string>
#include <string_view>

namespace tavrine::app {

// The transformed form of a password (UTF-8 in and out). None when the password has no
// transformed form: two neighbouring characters both outside the password table.
std::optional<std::string> transformedPassword(std::string_view password);

}  // namespace tavrine::app
