#include "reports/exceptions/OfficeDirectory.h"

#include <algorithm>
#include <stdexcept>

#include "app/settings/LocalStore.h"
#include "common/Text.h"

namespace tavrine::reports::exceptions {

namespace {

bool plainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

std::optional<DirectoryOffice> LocalOfficeDirectory::find(std::string_view pocode) {
    auto store = app::LocalStore::open(folder_);
    const auto rows = store.rows("select pocode, poname ,dbname from pos where pocode = ?  and  ob = 1",
                                 {std::string(trimmed(pocode))});
    if (rows.empty()) return std::nullopt;
    const auto& row = rows.front();
    DirectoryOffice office{trimmed(row.at(1).value_or("")), trimmed(row.at(2).value_or(""))};
    if (!plainName(office.database))
        throw app::LocalStoreError("The office " + trimmed(pocode) + " names the database '" + office.database +
                                   "' in pos, which is not a database name.");
    return office;
}

}  // namespace tavrine::reports::exceptions
