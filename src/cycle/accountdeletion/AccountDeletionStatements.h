#pragma once
// Statement texts of the account map deletion. `By` names the number the operator typed.
#include <string>
#include <string_view>

namespace tavrine::cycle::accountdeletion {

enum class By { TavrineNumber, DorvaniNumber };

// The counterpart number and the SOL ID of the mappings that carry `number`.
std::string lookup(By by, std::string_view number);
// Every mapping that carries `number`.
std::string deleteMappings(By by, std::string_view number);

}  // namespace tavrine::cycle::accountdeletion
