#pragma once
// Statements that differ only in their string literals (a GUID, a date, a name) share one
// translation and one prepared SQLite statement: the literals become bound parameters, and the
// statement's shape (its text with each literal replaced by a marker of its kind and length, which
// type the expression) is the cache key.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine::sql::embedded {

struct LiftedLiterals {
    std::string shape;
    std::vector<std::string> values;        // in source order
    std::map<std::size_t, int> byOffset;    // where each starts in the batch text -> its index
};

// The name a lifted literal is bound under ("$lit0", ...): no variable can have it.
std::string literalParameter(int index);

// The string literals of one statement (`statement` starting at `base` in its batch); nullopt when
// it has none, or too many to be worth binding one by one.
std::optional<LiftedLiterals> liftLiterals(std::string_view statement, std::size_t base);

}  // namespace tavrine::sql::embedded
