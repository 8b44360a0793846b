#pragma once
// Runs one sqllogictest record on a connection and checks its outcome.
#include <string>

#include "Script.h"
#include "sql/Connection.h"

namespace tavrine::slt {

struct Outcome {
    bool passed = false;
    std::string detail;  // why it failed
};

Outcome runRecord(sql::Connection& connection, const Record& record);

}  // namespace tavrine::slt
