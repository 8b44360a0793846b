#pragma once
// T-SQL tokenizer: identifiers (plain, [bracketed], "quoted"), N'..' and '..' literals with doubled
// quotes, numbers (incl. money literals with $), @variables, @@globals, #/## temporary names, comments.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/AsciiCase.h"

namespace tavrine::sql::embedded {

enum class Tok { Ident, QuotedIdent, String, Number, Variable, Symbol, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;       // identifier without brackets, literal without quotes, symbol text
    std::size_t offset = 0;  // position in the source
    bool unicode = false;    // N'..' literal
    bool spaceBefore = false;

    bool is(std::string_view word) const;     // case-insensitive word match of a plain identifier
    bool sym(std::string_view s) const { return kind == Tok::Symbol && text == s; }
};

// Splits text into tokens; throws SqlError on an unterminated literal or comment.
std::vector<Token> tokenize(std::string_view text);

// A whole-number literal as int (or int64); throws SqlError when it is not one or out of range.
int smallNumber(const std::string& text);
std::int64_t wholeNumber(const std::string& text);

using text::equalsNoCase;
using text::lowerAscii;

}  // namespace tavrine::sql::embedded
