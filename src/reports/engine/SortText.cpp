/*
 * Sorts list-view rows on one column. A key is built for every row first, as lower-case text, an
 * exact decimal or a seconds count. Row positions are then stably sorted by those keys, and the
 * rows are moved into the new order. SortText works on a copy of the list's rows, so an error
 * shows a message and leaves the list unchanged.
 */
#include "reports/engine/SortText.h"

#include "common/Dates.h"

#include <algorithm>
#include <compare>
#include <cstdio>
#include <variant>

#include "sql/Value.h"
#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace tavrine::reports {
namespace {

constexpr int kTypeMismatch = 13;
constexpr int kInvalidPropertyValue = 380;

sql::Decimal numberKey(const std::string& cell) {
    std::string text = text::trimmed(cell);
    // An empty or all-blank cell gives a default-constructed Decimal key.
    if (text.empty()) return {};
    if (auto number = sql::Decimal::parse(text)) return *number;
    throw SortError(kTypeMismatch, "Type mismatch");
}

// Seconds since year 0 of "dd/mm/yyyy[ hh:mm[:ss]]"; -1 for an empty cell.
long long dateKey(const std::string& cell) {
    std::string text = text::trimmed(cell);
    if (text.empty()) return -1;
    std::size_t space = text.find(' ');
    auto date = parseDayFirst(text.substr(0, space));
    int hour = 0, minute = 0, second = 0;
    bool timeOk = true;
    if (space != std::string::npos) {
        std::string time = text::trimmed(text.substr(space));
        char tail = 0;
        // A character after the seconds makes sscanf read 4 fields, which is rejected, as is an
        // hour of 24 or more or a minute or second of 60 or more.
        int read = std::sscanf(time.c_str(), "%2d:%2d:%2d%c", &hour, &minute, &second, &tail);
        timeOk = (read == 2 || read == 3) && hour < 24 && minute < 60 && second < 60;
    }
    if (!date || !timeOk) throw SortError(kTypeMismatch, "Type mismatch");
    auto days = std::chrono::sys_days(*date).time_since_epoch().count();
    // Adding 800000 days to the epoch-based day count makes the key of any date from year 0 on
    // positive, so it stays above the -1 of an empty cell.
    return (static_cast<long long>(days) + 800000) * 86400 + hour * 3600 + minute * 60 + second;
}

using Key = std::variant<std::string, sql::Decimal, long long>;

Key keyOf(const forms::ListRow& row, std::size_t index, SortKind kind) {
    static const std::string empty;
    // A row shorter than the column sorts as if its cell were empty.
    const std::string& cell = index < row.cells.size() ? row.cells[index] : empty;
    switch (kind) {
        case SortKind::Number: return numberKey(cell);
        case SortKind::Date: return dateKey(cell);
        default: return text::lowerAscii(cell);
    }
}

}  // namespace

void sortRows(std::vector<forms::ListRow>& rows, int column, SortOrder order, SortKind kind) {
    if (column < 1) throw SortError(kInvalidPropertyValue, "Invalid property value");
    auto index = static_cast<std::size_t>(column - 1);
    // The column is rejected only when no row has it.
    if (!rows.empty() && std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return index < r.cells.size(); }))
        throw SortError(kInvalidPropertyValue, "Invalid property value");

    std::vector<Key> keys;  // all read first, so that a bad cell leaves the rows untouched
    keys.reserve(rows.size());
    for (const auto& row : rows) keys.push_back(keyOf(row, index, kind));
    std::vector<std::size_t> positions(rows.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        // Descending swaps the arguments instead of negating the test, so equal keys still compare
        // false and keep their order. The keys of one sort all hold the same variant alternative,
        // since kind is fixed.
        return order == SortOrder::Ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    std::vector<forms::ListRow> sorted;
    sorted.reserve(rows.size());
    for (std::size_t p : positions) sorted.push_back(std::move(rows[p]));
    rows = std::move(sorted);
}

bool SortText(forms::Control& list, int column, SortOrder order, SortKind kind, forms::Dialogs& dialogs) {
    auto rows = list.rows;
    try {
        sortRows(rows, column, order, kind);
    } catch (const SortError& e) {
        dialogs.plain("ERROR IN SORT ROUTINE:\r\n" + std::to_string(e.number()) + "\t" + e.what(), "");
        return false;
    }
    // The old selection is matched by value in the sorted copy. With duplicate rows the first
    // match wins, and -1 means no row is selected.
    if (list.selectedRow >= 0 && list.selectedRow < static_cast<int>(list.rows.size())) {
        const auto& selected = list.rows[static_cast<std::size_t>(list.selectedRow)];
        auto it = std::find(rows.begin(), rows.end(), selected);
        list.selectedRow = it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    }
    list.rows = std::move(rows);
    return true;
}

}  // namespace tavrine::reports
