#include "sql/Connection.h"

#include <algorithm>

#include "text/AsciiCase.h"

namespace tavrine::sql {

std::size_t ResultSet::columnIndex(std::string_view name) const {
    const auto& cols = columns();
    auto same = [&](const std::string& c) { return text::equalsNoCase(c, name); };
    auto it = std::find_if(cols.begin(), cols.end(), same);
    if (it == cols.end()) throw SqlError("Item cannot be found in the collection corresponding to the requested name: " + std::string(name));
    return static_cast<std::size_t>(it - cols.begin());
}

const Value& ResultSet::operator[](std::string_view name) const { return at(columnIndex(name)); }

Value queryScalar(Connection& connection, std::string_view tsql) {
    auto rs = connection.query(tsql);
    if (!rs->next() || rs->columns().empty()) return Value::null();
    return rs->at(0);
}

}  // namespace tavrine::sql
