// The translator's built-in functions: one entry each, grouped like the runtime's families.
#include <algorithm>

#include "sql/SqlError.h"
#include "sql/embedded/Compiler.h"
#include "sql/embedded/Lexer.h"

namespace tavrine::sql::embedded {

namespace {

std::string callSql(const std::string& name, const std::vector<Typed>& args) {
    std::string sql = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) sql += (i ? ", " : "") + args[i].sql;
    return sql + ")";
}

Typed aggregate(Compiler& c, const Expr& e, Scope* s) {
    const std::string& f = e.text;
    Typed a = c.expr(*e.args[0], s);
    SqlType t = a.type;
    std::string inner = (e.distinct ? "DISTINCT " : "") + a.sql;
    if (f == "sum") {
        if (a.type.isText()) throw SqlError("Operand data type " + a.type.baseName() + " is invalid for sum operator.", 8117);
        if (t.kind == TypeKind::Decimal) t.precision = 38;
        if (t.isInteger() && t.kind != TypeKind::BigInt) t = SqlType::integer();
        if (e.distinct) return {"tsql_checked(tsql_sum(" + inner + "), '" + checkedTypeName(t) + "')", t};
        return {"tsql_sum(" + inner + ", " + typeSqlLiteral(t.unknown() ? SqlType::integer() : t) + ")", t};
    }
    if (f == "avg") {
        if (t.isExact() || t.isInteger()) return {"CAST(round(avg(" + inner + ")) AS INTEGER)", t};
        return {"avg(" + inner + ")", t};
    }
    return {f + "(" + inner + ")", t};
}

Typed countRows(Compiler& c, const Expr& e, Scope* s) {
    Typed r{"count(*)", SqlType::integer()};
    if (e.args[0]->kind != EK::Star) r.sql = std::string("count(") + (e.distinct ? "DISTINCT " : "") + c.expr(*e.args[0], s).sql + ")";
    r.notNull = true;
    return r;
}

Typed isnullOf(Compiler& c, const Expr& e, Scope* s) {
    Typed a = c.expr(*e.args[0], s), b = c.expr(*e.args[1], s);
    SqlType t = a.type.unknown() ? b.type : a.type;
    std::string bs = a.type.unknown() || b.nullLiteral ? b.sql : convertSql(b, t, false);
    Typed r{"ifnull(" + a.sql + ", " + bs + ")", t};
    r.notNull = a.notNull || b.notNull || (!b.nullLiteral && (e.args[1]->kind == EK::String || e.args[1]->kind == EK::Number));
    return r;
}

// COALESCE takes the dominant type of all its arguments, NULLIF the type of its first.
Typed coalesceOrNullif(Compiler& c, const Expr& e, Scope* s) {
    const bool coalesce = e.text == "coalesce";
    std::vector<Typed> args;
    SqlType t;
    for (const auto& a : e.args) {
        args.push_back(c.expr(*a, s));
        if (coalesce || args.size() == 1) t = dominant(t, args.back().type);
    }
    for (auto& a : args)
        if (!a.type.unknown() && !sameStorageClass(a.type, t)) a.sql = convertSql(a, t, false);
    return {callSql(coalesce ? "coalesce" : "nullif", args), t};
}

Typed textLength(Compiler& c, const Expr& e, Scope* s) {
    return {callSql("tsql_" + e.text, {c.textArg(*e.args[0], s)}), SqlType::integer()};
}

Typed leftOrRight(Compiler& c, const Expr& e, Scope* s) {
    Typed a = c.textArg(*e.args[0], s), n = c.intArg(*e.args[1], s);
    int len = e.args[1]->kind == EK::Number ? smallNumber(e.args[1]->text) : a.type.length;
    return {callSql("tsql_" + e.text, {a, n}), SqlType::of(a.type.kind == TypeKind::NVarChar || a.type.kind == TypeKind::NChar ? TypeKind::NVarChar : TypeKind::VarChar, len)};
}

Typed substringOf(Compiler& c, const Expr& e, Scope* s) {
    Typed a = c.textArg(*e.args[0], s);
    return {callSql("tsql_substring", {a, c.intArg(*e.args[1], s), c.intArg(*e.args[2], s)}), SqlType::varchar(a.type.length ? a.type.length : 8000)};
}

// LTRIM, RTRIM, UPPER, LOWER: the argument's type, fixed-length text becoming variable.
Typed textToText(Compiler& c, const Expr& e, Scope* s) {
    Typed a = c.textArg(*e.args[0], s);
    SqlType t = a.type;
    if (t.kind == TypeKind::Char) t.kind = TypeKind::VarChar;
    if (t.kind == TypeKind::NChar) t.kind = TypeKind::NVarChar;
    return {callSql("tsql_" + e.text, {a}), t};
}

Typed replaceText(Compiler& c, const Expr& e, Scope* s) {
    return {callSql("tsql_replace", {c.textArg(*e.args[0], s), c.textArg(*e.args[1], s), c.textArg(*e.args[2], s)}), SqlType::varchar(8000)};
}

Typed spaces(Compiler& c, const Expr& e, Scope* s) {
    return {callSql("tsql_space", {c.intArg(*e.args[0], s)}), SqlType::varchar(8000)};
}

Typed replicateText(Compiler& c, const Expr& e, Scope* s) {
    Typed text = c.textArg(*e.args[0], s);
    const bool unicode = text.type.kind == TypeKind::NVarChar || text.type.kind == TypeKind::NChar;
    SqlType t = SqlType::of(unicode ? TypeKind::NVarChar : TypeKind::VarChar, text.type.length == -1 ? -1 : unicode ? 4000 : 8000);
    std::vector<Typed> args{text, c.intArg(*e.args[1], s)};
    if (t.length > 0) args.push_back({std::to_string(t.length), SqlType::integer()});
    return {callSql("tsql_replicate", args), t};
}

Typed patindexOf(Compiler& c, const Expr& e, Scope* s) {
    return {callSql("tsql_patindex", {c.textArg(*e.args[0], s), c.textArg(*e.args[1], s)}), SqlType::integer()};
}

Typed charindexOf(Compiler& c, const Expr& e, Scope* s) {
    std::vector<Typed> args{c.textArg(*e.args[0], s), c.textArg(*e.args[1], s)};
    if (e.args.size() == 3) args.push_back(c.intArg(*e.args[2], s));
    return {callSql("tsql_charindex", args), SqlType::integer()};
}

Typed now(Compiler&, const Expr&, Scope*) { return {"tsql_getdate()", SqlType::of(TypeKind::DateTime)}; }

// DATEADD, DATEDIFF, DATEPART: the date part is a word, passed as text; text dates are converted.
Typed dateFunction(Compiler& c, const Expr& e, Scope* s) {
    const std::string& f = e.text;
    std::string part = e.args[0]->kind == EK::Column ? e.args[0]->name.back() : e.args[0]->text;
    std::vector<Typed> args{{quoteText(lowerAscii(part)), SqlType::varchar(20)}};
    for (std::size_t i = 1; i < e.args.size(); ++i) {
        Typed a = c.expr(*e.args[i], s);
        bool dateArg = !(f == "dateadd" && i == 1);
        if (dateArg && a.type.isText()) a.sql = convertSql(a, SqlType::of(TypeKind::DateTime), false);
        args.push_back(a);
    }
    return {callSql("tsql_" + f, args), f == "dateadd" ? SqlType::of(TypeKind::DateTime) : SqlType::integer()};
}

Typed datePartOf(Compiler& c, const Expr& e, Scope* s) {
    Typed a = c.expr(*e.args[0], s);
    if (a.type.isText()) a.sql = convertSql(a, SqlType::of(TypeKind::DateTime), false);
    return {"tsql_datepart('" + e.text + "', " + a.sql + ")", SqlType::integer()};
}

Typed newGuid(Compiler&, const Expr&, Scope*) { return {"tsql_newid()", SqlType::of(TypeKind::Guid)}; }

Typed isnumericOf(Compiler& c, const Expr& e, Scope* s) {
    Typed a = c.expr(*e.args[0], s);
    if (!a.type.isText() && !a.type.unknown()) return {"(CASE WHEN " + a.sql + " IS NULL THEN 0 ELSE 1 END)", SqlType::integer()};
    return {callSql("tsql_isnumeric", {a}), SqlType::integer()};
}

Typed absolute(Compiler& c, const Expr& e, Scope* s) {
    Typed a = c.expr(*e.args[0], s);
    return {"abs(" + a.sql + ")", a.type};
}

Typed roundTo(Compiler& c, const Expr& e, Scope* s) {
    Typed a = c.expr(*e.args[0], s);
    if (a.type.isExact() && e.args[1]->kind == EK::Number) {
        int d = smallNumber(e.args[1]->text);
        return {roundScaled(a.sql, std::max(0, std::min(4, d))), a.type};
    }
    if (a.type.isInteger()) return a;
    return {"round(" + a.sql + ", " + c.intArg(*e.args[1], s).sql + ")", a.type};
}

// BINARY_CHECKSUM and CHECKSUM: each value with its type name; * stands for every column in scope.
Typed checksumOf(Compiler& c, const Expr& e, Scope* s) {
    std::vector<Typed> vals;
    for (const auto& a : e.args) {
        if (a->kind == EK::Star) {
            if (s)
                for (const auto& src : s->sources)
                    for (const auto& col : src.columns) vals.push_back({col.sql, col.type});
        } else {
            vals.push_back(c.expr(*a, s));
        }
    }
    std::string sql = "tsql_binary_checksum(";
    for (std::size_t i = 0; i < vals.size(); ++i) {
        SqlType t = vals[i].type.unknown() ? SqlType::integer() : vals[i].type;
        sql += (i ? ", " : "") + typeSqlLiteral(t) + ", " + vals[i].sql;
    }
    return {sql + ")", SqlType::integer()};
}

Typed serverProperty(Compiler& c, const Expr& e, Scope* s) {
    Typed a = c.expr(*e.args[0], s);
    return {"(SELECT value FROM main._tsql_settings WHERE name = lower(" + a.sql + "))", SqlType::of(TypeKind::NVarChar, 128)};
}

Typed dbName(Compiler& c, const Expr&, Scope*) {
    return {quoteText(c.currentDatabaseName()), SqlType::of(TypeKind::NVarChar, 128)};
}
Typed loginName(Compiler&, const Expr&, Scope*) { return {"'sa'", SqlType::of(TypeKind::NVarChar, 128)}; }
Typed userName(Compiler&, const Expr&, Scope*) { return {"'dbo'", SqlType::of(TypeKind::NVarChar, 128)}; }

}  // namespace

const Compiler::Builtin* Compiler::builtin(std::string_view name) {
    using F = Family;
    static const Builtin table[] = {
        {"count", F::Aggregate, 1, 1, countRows},
        {"sum", F::Aggregate, 1, 1, aggregate},
        {"min", F::Aggregate, 1, 1, aggregate},
        {"max", F::Aggregate, 1, 1, aggregate},
        {"avg", F::Aggregate, 1, 1, aggregate},

        {"isnull", F::Null, 2, 2, isnullOf},
        {"coalesce", F::Null, 2, kAnyCount, coalesceOrNullif},
        {"nullif", F::Null, 2, 2, coalesceOrNullif},

        {"len", F::Text, 1, 1, textLength},
        {"datalength", F::Text, 1, 1, textLength},
        {"left", F::Text, 2, 2, leftOrRight},
        {"right", F::Text, 2, 2, leftOrRight},
        {"substring", F::Text, 3, 3, substringOf},
        {"ltrim", F::Text, 1, 1, textToText},
        {"rtrim", F::Text, 1, 1, textToText},
        {"upper", F::Text, 1, 1, textToText},
        {"lower", F::Text, 1, 1, textToText},
        {"replace", F::Text, 3, 3, replaceText},
        {"space", F::Text, 1, 1, spaces},
        {"replicate", F::Text, 2, 2, replicateText},

        {"patindex", F::Pattern, 2, 2, patindexOf},
        {"charindex", F::Pattern, 2, 3, charindexOf},

        {"getdate", F::DateTime, 0, 0, now},
        {"current_timestamp", F::DateTime, 0, 0, now},
        {"sysdatetime", F::DateTime, 0, 0, now},
        {"dateadd", F::DateTime, 3, 3, dateFunction},
        {"datediff", F::DateTime, 3, 3, dateFunction},
        {"datepart", F::DateTime, 2, 2, dateFunction},
        {"year", F::DateTime, 1, 1, datePartOf},
        {"month", F::DateTime, 1, 1, datePartOf},
        {"day", F::DateTime, 1, 1, datePartOf},

        {"newid", F::Guid, 0, 0, newGuid},

        {"isnumeric", F::Numeric, 1, 1, isnumericOf},
        {"abs", F::Numeric, 1, 1, absolute},
        {"round", F::Numeric, 2, 3, roundTo},

        {"binary_checksum", F::Checksum, 0, kAnyCount, checksumOf},
        {"checksum", F::Checksum, 0, kAnyCount, checksumOf},

        {"serverproperty", F::Server, 1, 1, serverProperty},
        {"db_name", F::Server, 0, kAnyCount, dbName},
        {"suser_sname", F::Server, 0, kAnyCount, loginName},
        {"system_user", F::Server, 0, kAnyCount, loginName},
        {"user_name", F::Server, 0, kAnyCount, userName},
    };
    for (const auto& b : table)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace tavrine::sql::embedded
