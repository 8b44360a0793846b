#pragma once
// Statements that differ only in their literals (a GUID, a date, a name, a file number) share one
// parse, one translation and one prepared SQLite statement: the literals become bound parameters,
// and the text's shape (the text with each literal replaced by a marker of what types it: a
// string's kind and length, a number's type) is the cache key.
#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sql/embedded/Lexer.h"

namespace tavrine::sql::embedded {

// A literal of a batch (a string or a number): where it stands in the text and the marker that
// stands for it in the batch's shape (a string's kind and length, a number's type).
struct LiteralSpan {
    std::size_t offset = 0;  // its first character (the N of N'..')
    std::size_t end = 0;     // past it
    bool number = false;
    std::string marker;
};

// At most this many literals are bound one by one, in a statement or a batch: the multi-row
// inserts that load data are translated each on its own, as their texts never come twice.
inline constexpr std::size_t kMostLiftedLiterals = 100;

// The literals of a batch, in source order, with their texts (a string's value, a number as written).
struct BatchLiterals {
    std::vector<LiteralSpan> spans;
    std::vector<std::string> values;
};

BatchLiterals findLiterals(std::string_view text, const std::vector<Token>& tokens);

// Whether a literal of `spans` starts in [begin, end).
bool literalsWithin(const std::vector<LiteralSpan>& spans, std::size_t begin, std::size_t end);

// `text[begin, end)` with each literal of `spans` in that range replaced by its marker; numbers
// stay as written unless `numbers`.
std::string shapeOf(std::string_view text, const std::vector<LiteralSpan>& spans, std::size_t begin, std::size_t end, bool numbers);

struct LiftedLiterals {
    std::string shape;
    std::vector<std::string> values;        // in source order
    std::vector<bool> numbers;              // which values are numbers
    std::map<std::size_t, int> byOffset;    // where each starts in the batch text -> its index
    bool hasNumbers() const { return std::find(numbers.begin(), numbers.end(), true) != numbers.end(); }
};

// The name a lifted literal is bound under ("$lit0", ...): no variable can have it.
std::string literalParameter(int index);

// The literals of the statement `text[begin, end)` (its numbers too when `numbers`), with the
// values in `values` (the literal texts of this batch, or of another batch of the same shape, in
// source order); nullopt when it has none, or too many to be worth binding one by one.
std::optional<LiftedLiterals> liftLiterals(std::string_view text, const std::vector<LiteralSpan>& spans,
                                           const std::vector<std::string>& values, std::size_t begin, std::size_t end,
                                           bool numbers);

}  // namespace tavrine::sql::embedded
