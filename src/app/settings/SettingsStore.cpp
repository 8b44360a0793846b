/*
 * Reads and writes the single settings row of the local store's serinfo table, and converts
 * between plain values and their stored, shifted form. Each call opens its own LocalStore for the
 * length of that call.
 */
#include "app/settings/SettingsStore.h"

#include "app/settings/LocalStore.h"
#include "common/Text.h"
#include "app/settings/TextEncoding.h"

namespace tavrine::app {
namespace {

constexpr std::string_view kSelectAll = "select * from serinfo";

// Gives the empty string both for a NULL value and for a column past the row's end.
std::string column(const LocalRow& row, std::size_t i) { return i < row.size() && row[i] ? *row[i] : std::string(); }

}  // namespace

void createSettingsStore(const std::filesystem::path& folder) {
    auto store = LocalStore::open(folder, true);
    store.execute("create table if not exists serinfo (servername text, loginname text, password text)");
}

std::optional<SettingsRow> readSettingsRow(const std::filesystem::path& folder) {
    auto store = LocalStore::open(folder);
    auto rows = store.rows(kSelectAll);
    if (rows.empty()) return std::nullopt;
    // Only the first row returned is read; any further rows are ignored.
    return SettingsRow{column(rows[0], 0), column(rows[0], 1), column(rows[0], 2)};
}

void writeSettingsRow(const std::filesystem::path& folder, const SettingsRow& row) {
    auto store = LocalStore::open(folder);
    auto existing = store.rows("select rowid from serinfo limit 1");
    // Columns are set by position, whatever the site named them.
    auto names = store.rows("select name from pragma_table_info('serinfo') order by cid");
    if (names.size() < 3) throw LocalStoreError("table serinfo has fewer than three columns");
    std::string c1 = "\"" + *names[0][0] + "\"", c2 = "\"" + *names[1][0] + "\"", c3 = "\"" + *names[2][0] + "\"";
    LocalRow values{row.server, row.login, row.password};
    // An empty table gets an insert; otherwise only the first row found is updated, by its rowid,
    // and any other rows stay as they are.
    if (existing.empty()) {
        store.execute("insert into serinfo (" + c1 + ", " + c2 + ", " + c3 + ") values (?, ?, ?)", values);
    } else {
        values.push_back(existing[0][0]);
        store.execute("update serinfo set " + c1 + " = ?, " + c2 + " = ?, " + c3 + " = ? where rowid = ?", values);
    }
}

std::optional<SettingsRow> encodedSettings(const std::string& server, const std::string& password) {
    std::string plain = trimmed(password);
    if (!isEncodable(plain)) return std::nullopt;
    // The login is always the two characters SA shifted, and each text is encoded over its full
    // character count.
    return SettingsRow{trimmed(server), EncodeText("SA", kStoreShift, 2),
                       EncodeText(plain, kStoreShift, characterCount(plain))};
}

// An encoded login differs from plain SA, so any other value, even an empty one, counts as set up.
bool isSetUp(const SettingsRow& row) { return row.login != "SA" && row.login != "sa"; }

std::string decodedPassword(const SettingsRow& row) {
    std::string stored = trimmed(row.password);
    return DecodeText(stored, kStoreShift, characterCount(stored));
}

}  // namespace tavrine::app
