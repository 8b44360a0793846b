#pragma once
// Every row of some statements' results as text, to compare a world before and after.
#include <initializer_list>
#include <string>

#include "sql/Connection.h"

namespace tavrine::testsupport {

inline std::string tablesAsText(sql::Connection& db, std::initializer_list<const char*> statements) {
    std::string all;
    for (const char* statement : statements) {
        auto rows = db.query(statement);
        all += statement;
        all += "\n";
        while (rows->next()) {
            for (std::size_t i = 0; i < rows->columns().size(); ++i) all += rows->at(i).toText() + "|";
            all += "\n";
        }
    }
    return all;
}

}  // namespace tavrine::testsupport
