#pragma once
// Recursive-descent parser for the T-SQL subset: finds statement boundaries without terminators.
#include <string_view>
#include <vector>

#include "sql/embedded/Ast.h"
#include "sql/embedded/Lexer.h"

namespace tavrine::sql::embedded {

// Parses a batch into statements; throws SqlError("Incorrect syntax near 'x'.") on malformed text.
std::vector<StmtP> parseBatch(std::string_view text);
// The same, from the text's tokens (tokenize(text)).
std::vector<StmtP> parseBatch(std::string_view text, std::vector<Token> tokens);

// Parses one expression (stored DEFAULT values).
ExprP parseExpression(std::string_view text);

}  // namespace tavrine::sql::embedded
