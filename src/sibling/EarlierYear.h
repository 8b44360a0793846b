#pragma once
// FTOs of the financial year 2014-15, received signed and processed then, for the reports that
// look back at that year (the NIC comparison and the account summary): offices paid on both
// sides of the NIC comparison, one on the local side only, the rest on the NIC side only.
#include <vector>

#include "sibling/Offices.h"
#include "sql/Connection.h"

namespace tavrine::sibling {

void loadEarlierYear(sql::Connection& owner, const std::vector<Office>& offices);

}  // namespace tavrine::sibling
