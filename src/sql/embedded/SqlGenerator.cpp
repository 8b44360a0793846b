#include "sql/embedded/SqlGenerator.h"

#include <charconv>

#include "sql/embedded/BoundQuery.h"
#include "sql/embedded/BuiltinFunctions.h"
#include "sql/embedded/Conversions.h"
#include "sql/embedded/runtime/FunctionNames.h"
#include "sql/embedded/runtime/ServerMessages.h"
#include "text/SqlQuote.h"

namespace tavrine::sql::embedded {

namespace {

// likelihood() takes a literal between 0 and 1, written with a point whatever the locale.
std::string likelihoodLiteral(double share) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, share, std::chars_format::fixed, 4);
    return std::string(text, written.ptr);
}

std::string balanced(const std::vector<BoundP>& terms, std::size_t lo, std::size_t hi, const std::string& glue) {
    if (hi - lo == 1) return generateSql(*terms[lo]);
    const std::size_t mid = lo + (hi - lo) / 2;
    return "(" + balanced(terms, lo, mid, glue) + glue + balanced(terms, mid, hi, glue) + ")";
}

std::string listed(const std::vector<BoundP>& args, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < args.size(); ++i) out += (i > from ? ", " : "") + generateSql(*args[i]);
    return out;
}

std::string converted(const BoundExpr& e) {
    const BoundExpr& v = *e.args[0];
    const std::string value = generateSql(v);
    const std::string style = e.args.size() > 1 ? generateSql(*e.args[1]) : "0";
    if (e.rule == ConversionRule::Text) return textOf(value, v.type, style);
    return convertSql(value, v.type, v.nullLiteral, e.type, e.rule == ConversionRule::Assign, style);
}

std::string caseSql(const BoundExpr& e) {
    std::string sql = "(CASE";
    for (std::size_t i = 0; i + 1 < e.args.size(); i += 2)
        sql += " WHEN " + generateSql(*e.args[i]) + " THEN " + generateSql(*e.args[i + 1]);
    return sql + " ELSE " + generateSql(*e.args.back()) + " END)";
}

std::string inQuerySql(const BoundExpr& e) {
    std::string left = generateSql(*e.args[0]);
    if (e.collate) left = "(" + left + " COLLATE TSQL_CI)";
    std::string sub = generateSql(*e.query);
    if (e.args.size() > 1) sub = "SELECT " + generateSql(*e.args[1]) + " FROM (" + sub + ") AS \"_in\"";
    return "(" + left + (e.negated ? " NOT IN (" : " IN (") + sub + "))";
}

std::string inListSql(const BoundExpr& e) {
    const std::string a = generateSql(*e.args[0]);
    std::string sql = e.collate ? "((" + a + " COLLATE TSQL_CI)" : "(" + a;
    return sql + (e.negated ? " NOT IN (" : " IN (") + listed(e.args, 1) + "))";
}

// Fails the statement with the message where SQLite reaches it.
std::string raised(const ServerMessage& m) {
    return std::string(fn::kRaise) + "(" + text::quoted(m.text) + ", " + std::to_string(m.number) + ")";
}

// A subquery used as a value may yield one row at most (error 512): at most two are read to tell.
std::string subquerySql(const BoundExpr& e) {
    if (e.single) return "(" + generateSql(*e.query) + ")";
    std::string rows = generateSql(*e.query);
    // A TOP of its own is already a LIMIT: the two rows are read from it.
    rows = e.query->top ? "SELECT * FROM (" + rows + ") LIMIT 2" : rows + " LIMIT 2";
    return "(SELECT CASE WHEN count(*) > 1 THEN " + raised(msg::kSubqueryReturnedMore) + " ELSE max(\"_q\".\"c1\") END FROM (" + rows +
           ") AS \"_q\")";
}

std::string builtinSql(const BoundExpr& e) {
    std::vector<std::string> args;
    args.reserve(e.args.size());
    for (const auto& a : e.args) args.push_back(generateSql(*a));
    return e.builtin->emit(e, args);
}

}  // namespace

std::string generateSql(const BoundExpr& e) {
    switch (e.kind) {
        case BK::Sql: return e.text;
        case BK::Convert: return converted(e);
        // A blank after the operator, so that a minus before a negative operand never makes "--".
        case BK::Prefix: return "(" + e.text + (e.text.ends_with(' ') ? "" : " ") + generateSql(*e.args[0]) + ")";
        case BK::Infix: return "(" + generateSql(*e.args[0]) + " " + e.text + " " + generateSql(*e.args[1]) + ")";
        case BK::Compare:
            return "(" + generateSql(*e.args[0]) + " " + e.text + " " + generateSql(*e.args[1]) + (e.collate ? " COLLATE TSQL_CI)" : ")");
        case BK::Xor: {
            const std::string a = generateSql(*e.args[0]), b = generateSql(*e.args[1]);
            return "((" + a + " | " + b + ") - (" + a + " & " + b + "))";
        }
        case BK::DivisorGuard: {
            const std::string b = generateSql(*e.args[0]);
            const std::string dividend = e.args.size() > 1 ? " AND " + generateSql(*e.args[1]) + " IS NOT NULL" : "";
            return "(CASE WHEN " + b + " = 0" + dividend + " THEN " + raised(msg::kDivideByZero) + " ELSE " + b + " END)";
        }
        case BK::DateShift:
            return std::string(fn::kDateadd) + "('day', " + std::string(e.negated ? "-" : "") + "(" + generateSql(*e.args[0]) + "), " +
                   generateSql(*e.args[1]) + ")";
        case BK::Call: return e.text + "(" + listed(e.args, 0) + ")";
        case BK::Balanced: return balanced(e.args, 0, e.args.size(), e.text);
        case BK::Case: return caseSql(e);
        case BK::InList: return inListSql(e);
        case BK::InQuery: return inQuerySql(e);
        case BK::Exists: return std::string(e.negated ? "(NOT EXISTS (" : "(EXISTS (") + generateSql(*e.query) + "))";
        case BK::Between:
            if (e.args.size() == 4) {
                const std::string collate = e.collate ? " COLLATE TSQL_CI" : "";
                const std::string both = "((" + generateSql(*e.args[0]) + collate + " >= " + generateSql(*e.args[1]) + ") AND (" +
                                         generateSql(*e.args[3]) + collate + " <= " + generateSql(*e.args[2]) + "))";
                return e.negated ? "(NOT " + both + ")" : both;
            }
            return "(" + generateSql(*e.args[0]) + (e.collate ? " COLLATE TSQL_CI" : "") + (e.negated ? " NOT" : "") + " BETWEEN " +
                   generateSql(*e.args[1]) + " AND " + generateSql(*e.args[2]) + ")";
        case BK::Like: {
            std::string sql = "(" + generateSql(*e.args[0]) + (e.negated ? " NOT LIKE " : " LIKE ") + generateSql(*e.args[1]);
            if (e.args.size() > 2) sql += " ESCAPE " + generateSql(*e.args[2]);
            return sql + ")";
        }
        case BK::IsNull: {
            const std::string test = "(" + generateSql(*e.args[0]) + (e.negated ? " IS NOT NULL)" : " IS NULL)");
            return e.likelihood ? "likelihood(" + test + ", " + likelihoodLiteral(*e.likelihood) + ")" : test;
        }
        case BK::Subquery: return subquerySql(e);
        case BK::Builtin: return builtinSql(e);
    }
    return {};
}

}  // namespace tavrine::sql::embedded
