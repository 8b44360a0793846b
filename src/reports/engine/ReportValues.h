#pragma once
// How report lines write dates taken from result sets (amounts: common/Amounts.h). A NULL
// writes as empty text, which the field then pads.
#include <string>

#include "common/Amounts.h"
#include "sql/Value.h"

namespace tavrine::reports {

// Date-times as dd/mm/yyyy; text holding an ISO date likewise, other text unchanged.
std::string reportDate(const sql::Value& date);

}  // namespace tavrine::reports
