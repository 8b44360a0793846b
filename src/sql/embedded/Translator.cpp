#include "sql/embedded/Translator.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "sql/SqlError.h"
#include "sql/Value.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/ServerErrors.h"
#include "sql/embedded/LiftedLiterals.h"
#include "sql/embedded/NameBinding.h"
#include "sql/embedded/Parser.h"
#include "sql/embedded/runtime/ExactNumeric.h"

namespace tavrine::sql::embedded {

namespace {

constexpr std::int64_t kExactUnit = 10000;  // exact numerics are stored x 10000

struct Typed {
    std::string sql;
    SqlType type;
    bool collated = false;  // carries TSQL_CI already (a column)
    bool isColumn = false;
    bool nullLiteral = false;
    bool notNull = false;  // a NOT NULL column, or ISNULL with a non-null default
    TableDefP baseTable{};  // a plain column of a base table: the table, column and table reference
    std::string baseColumn{};
    int sourceId = 0;
};

struct Compiled {
    std::string sql;  // columns aliased "c1", "c2", ...
    std::vector<OutColumn> columns;
};

std::string outAlias(std::size_t i) { return "\"c" + std::to_string(i + 1) + "\""; }

std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

SqlType textTypeOf(const std::string& literal, bool unicode) {
    int n = static_cast<int>(std::max<std::size_t>(1, utf8Length(literal)));
    return SqlType::of(unicode ? TypeKind::NVarChar : TypeKind::VarChar, n);
}

std::string roundScaled(const std::string& x, int scale) {
    if (scale >= 4) return x;
    std::int64_t f = 1;
    for (int i = scale; i < 4; ++i) f *= 10;
    std::string fs = std::to_string(f), hs = std::to_string(f / 2);
    return "(((" + x + ") + (CASE WHEN (" + x + ") < 0 THEN -" + hs + " ELSE " + hs + " END)) / " + fs + " * " + fs + ")";
}

// Text form of a value of any type (implicit conversion to varchar).
std::string textOf(const Typed& t, const std::string& style = "0") {
    const SqlType& k = t.type;
    if (k.isText() || k.unknown() || k.kind == TypeKind::Xml || k.kind == TypeKind::Guid) return t.sql;
    if (k.isExact()) return "tsql_dec_to_text(" + t.sql + ", " + std::to_string(k.isMoney() ? 2 : k.scale) + ")";
    if (k.isDate()) return "tsql_datetime_to_text(" + t.sql + ", " + style + ")";
    return "CAST(" + t.sql + " AS TEXT)";
}

std::string decimalTypeArg(const SqlType& to) {
    if (to.isMoney()) return "'" + to.baseName() + "'";
    return "'decimal(" + std::to_string(to.precision) + "," + std::to_string(to.scale) + ")'";
}

// Integer types ordered by range: a value converts to a type of equal or higher rank unchecked.
int integerRank(const SqlType& t) {
    switch (t.kind) {
        case TypeKind::Bit: return 0;
        case TypeKind::TinyInt: return 1;
        case TypeKind::SmallInt: return 2;
        case TypeKind::Int: return 3;
        default: return 4;
    }
}

// Digits before the decimal point a numeric type can hold.
int wholeDigits(const SqlType& t) {
    switch (t.kind) {
        case TypeKind::Bit: return 1;
        case TypeKind::TinyInt: return 3;
        case TypeKind::SmallInt: return 5;
        case TypeKind::Int: return 10;
        case TypeKind::BigInt: return 19;
        case TypeKind::SmallMoney: return 6;
        case TypeKind::Money: return 15;
        case TypeKind::Decimal: return t.precision - t.scale;
        default: return 38;
    }
}

// The name under which an arithmetic result of type `t` is range-checked (tsql_checked); small
// integer types compute as int.
std::string checkedTypeName(const SqlType& t) {
    if (t.isInteger()) return t.kind == TypeKind::BigInt ? "bigint" : "int";
    if (t.isMoney()) return "money";
    if (t.isExact()) return "numeric";
    return "float";
}

// Conversion of a value to another type (CAST rules); char targets are padded, text targets cut.
std::string convertSql(const Typed& v, const SqlType& to, bool assign, const std::string& style = "0") {
    const SqlType& from = v.type;
    if (v.nullLiteral) return "NULL";
    if (from.unknown() && !to.isText()) {
        if (to.isExact()) return "tsql_to_dec(" + v.sql + ", " + std::to_string(to.exactScale()) + ", " + decimalTypeArg(to) + ")";
        if (to.isInteger()) return "tsql_to_int(" + v.sql + ")";
        if (to.isDate()) return "tsql_to_datetime(" + v.sql + (style != "0" ? ", '" + to.baseName() + "', " + style : std::string()) + ")";
        if (to.kind == TypeKind::Guid) return "tsql_to_guid(" + v.sql + ")";
        return v.sql;
    }
    if (to.isText()) {
        std::string s = textOf(v, style);
        bool fits = from.isText() && from.length > 0 && to.length > 0 && from.length <= to.length;
        if (to.length > 0 && !fits) s = assign ? "tsql_fit(" + s + ", " + std::to_string(to.length) + ")"
                                               : "substr(" + s + ", 1, " + std::to_string(to.length) + ")";
        if (to.isFixedChar() && !(from.isFixedChar() && from.length == to.length))
            s = "tsql_pad(" + s + ", " + std::to_string(to.length) + ")";
        return s;
    }
    if (to.isInteger()) {
        auto narrowed = [&](const std::string& sql, const SqlType& source) {
            return integerRank(source) <= integerRank(to) && to.kind != TypeKind::Bit
                       ? sql
                       : "tsql_to_integer(" + sql + ", '" + to.baseName() + "')";
        };
        if (from.isInteger()) return narrowed(v.sql, from);
        if (from.isExact()) return narrowed("tsql_dec_to_int(" + v.sql + ", " + (from.isMoney() ? "1" : "0") + ")", SqlType::integer());
        if (from.isFloat()) return "tsql_to_integer(" + v.sql + ", '" + to.baseName() + "')";
        if (from.isText()) return narrowed("tsql_to_int(" + v.sql + ")", SqlType::integer());
    }
    if (to.isExact()) {
        if (from.isInteger()) {
            if (from.kind != TypeKind::BigInt && wholeDigits(to) >= wholeDigits(from))
                return "(" + v.sql + " * " + std::to_string(kExactUnit) + ")";
            return "tsql_to_dec(" + v.sql + ", " + std::to_string(to.exactScale()) + ", " + decimalTypeArg(to) + ")";
        }
        if (from.isExact() && wholeDigits(to) < wholeDigits(from))
            return "tsql_dec_fit(" + v.sql + ", " + decimalTypeArg(to) + ", '" + (from.isMoney() ? from.baseName() : "numeric") + "')";
        if (from.isExact()) return from.exactScale() > to.exactScale() ? roundScaled(v.sql, to.exactScale()) : v.sql;
        if (from.isText() || from.isFloat())
            return "tsql_to_dec(" + v.sql + ", " + std::to_string(to.exactScale()) + ", " + decimalTypeArg(to) + ")";
    }
    if (to.isFloat()) {
        if (from.isExact()) return "(" + v.sql + " / 10000.0)";
        if (from.isNumeric()) return "CAST(" + v.sql + " AS REAL)";
        if (from.isText()) return "tsql_to_float(" + v.sql + ")";
    }
    if (to.isDate()) {
        if (from.isDate()) return v.sql;
        if (from.isText()) {
            // CONVERT's style also says how the text is read: 103 and 105 are day first.
            if (style != "0") return "tsql_to_datetime(" + v.sql + ", '" + to.baseName() + "', " + style + ")";
            return "tsql_to_datetime(" + v.sql + (to.kind == TypeKind::DateTime ? "" : ", '" + to.baseName() + "'") + ")";
        }
    }
    if (to.kind == TypeKind::Guid) {
        if (from.kind == TypeKind::Guid) return v.sql;
        if (from.isText() || from.isBinary()) return "tsql_to_guid(" + v.sql + ")";
    }
    if (to.kind == TypeKind::Xml) {
        if (from.kind == TypeKind::Xml) return v.sql;
        if (from.isText()) return "tsql_to_xml(" + v.sql + ")";
    }
    if (to.isBinary() && (from.isBinary() || from.isText())) return v.sql;
    throw SqlError("Explicit conversion from data type " + from.baseName() + " to " + to.baseName() + " is not allowed.", 529);
}

bool sameStorageClass(const SqlType& a, const SqlType& b) {
    if (a.isText() && b.isText()) return true;
    if (a.isExact() && b.isExact()) return true;
    if (a.isInteger() && b.isInteger()) return true;
    if (a.isDate() && b.isDate()) return true;
    if (a.isFloat() && b.isFloat()) return true;
    return a.kind == b.kind;
}

}  // namespace

std::string typeSqlLiteral(const SqlType& t) { return quoteText(t.name()); }

std::string Translator::castSql(const std::string& valueSql, const SqlType& from, const SqlType& to) {
    Typed v{valueSql, from};
    v.nullLiteral = valueSql == "NULL";
    return convertSql(v, to, false);
}

std::string Translator::assignSql(const std::string& valueSql, const SqlType& from, const SqlType& to) {
    Typed v{valueSql, from};
    v.nullLiteral = valueSql == "NULL";
    return convertSql(v, to, true);
}

// ---------------------------------------------------------------------------------------------

struct Compiler {
    Translator& tr;
    const SelectBlock* allowedInto = nullptr;  // the one SELECT block whose INTO is being run
    const SelectBlock* allowedAssign = nullptr;  // the one SELECT block whose SELECT @v = .. is being run

    std::string param(const std::string& variable) {
        std::string v = lowerAscii(variable);
        auto& ps = tr.params_;
        auto it = std::find(ps.begin(), ps.end(), v);
        if (it == ps.end()) {
            ps.push_back(v);
            return "?" + std::to_string(ps.size());
        }
        return "?" + std::to_string(it - ps.begin() + 1);
    }

    // ----- names -----
    TableDefP resolveTable(const Name& name, bool allowMissing) {
        return bindTable(tr.catalog_, tr.ctx_.currentAttach, name, allowMissing);
    }

    Source sourceForTable(const TableDefP& def, const std::string& alias, bool explicitAlias) {
        const bool baseTable = def->viewSql.empty() && !def->sqliteName.empty();
        return embedded::sourceForTable(def, alias, explicitAlias, baseTable ? ++tr.sources_ : 0);
    }

    std::string tableSql(const TableDef& def) {
        if (!def.viewSql.empty()) return "(" + def.viewSql + ")";
        return def.qualifiedSqlite();
    }

    Typed column(const Name& n, Scope* scope) {
        const BoundColumn bound = bindColumn(n, scope);
        const SourceColumn& c = *bound.column;
        Typed t{c.sql, c.type};
        t.collated = c.type.isText() || c.type.kind == TypeKind::Xml;
        t.isColumn = true;
        t.notNull = !c.nullable;
        if (bound.source->id) {
            t.baseTable = bound.source->table;
            t.baseColumn = c.name;
            t.sourceId = bound.source->id;
        }
        return t;
    }

    // ----- searched columns -----
    IndexColumns& indexColumns() { return tr.indexColumns_; }

    // Notes an equality search on `v` when it is still the plain column (not converted).
    void noteSearch(const Typed& v, const std::string& sqlBefore) {
        if (v.baseTable && v.sql == sqlBefore) indexColumns().noteSearch(v.baseTable, v.baseColumn, v.sourceId, v.type);
    }

    // ----- expressions -----
    Typed compare(const std::string& op, Typed a, Typed b, bool search = false) {
        std::string aBefore = a.sql, bBefore = b.sql;
        coerce(a, b);
        if (search) {
            noteSearch(a, aBefore);
            noteSearch(b, bBefore);
        }
        std::string sql = "(" + a.sql + " " + op + " " + b.sql;
        if (a.type.isText() && b.type.isText() && !a.collated && !b.collated) sql += " COLLATE TSQL_CI";
        sql += ")";
        return {sql, SqlType::of(TypeKind::Bit)};
    }

    // Brings two operands to a common type for comparison, converting the side of lower precedence.
    void coerce(Typed& a, Typed& b) {
        if (a.nullLiteral || b.nullLiteral) return;
        if (a.type.unknown() || b.type.unknown()) return;
        if (sameStorageClass(a.type, b.type)) return;
        if (a.type.isNumeric() && b.type.isNumeric()) {
            SqlType d = dominant(a.type, b.type);
            if (d.isFloat()) {
                a.sql = convertSql(a, d, false); b.sql = convertSql(b, d, false);
            } else {
                if (!sameStorageClass(a.type, d)) a.sql = convertSql(a, d, false);
                if (!sameStorageClass(b.type, d)) b.sql = convertSql(b, d, false);
            }
            a.type = b.type = d;
            return;
        }
        SqlType d = dominant(a.type, b.type);
        if (!sameStorageClass(a.type, d)) { a.sql = convertSql(a, d, false); a.type = d; a.collated = false; }
        if (!sameStorageClass(b.type, d)) { b.sql = convertSql(b, d, false); b.type = d; b.collated = false; }
    }

    Typed arithmetic(const std::string& op, Typed a, Typed b) {
        if ((op == "/" || op == "%") && b.type.isNumeric() && !b.nullLiteral)
            b.sql = "(CASE WHEN " + b.sql + " = 0 THEN tsql_raise('Divide by zero error encountered.', 8134) ELSE " + b.sql + " END)";
        bool aText = a.type.isText() || (a.type.unknown() && !a.nullLiteral && !b.type.isNumeric());
        bool bText = b.type.isText() || (b.type.unknown() && !b.nullLiteral && !a.type.isNumeric());
        if (op == "+" && (aText && bText)) {
            SqlType t = SqlType::varchar(8000);
            if (a.type.isText() && b.type.isText() && a.type.length > 0 && b.type.length > 0)
                t.length = std::min(8000, a.type.length + b.type.length);
            if (a.type.kind == TypeKind::NVarChar || b.type.kind == TypeKind::NVarChar || a.type.kind == TypeKind::NChar ||
                b.type.kind == TypeKind::NChar)
                t.kind = TypeKind::NVarChar;
            return {"(" + textOf(a) + " || " + textOf(b) + ")", t};
        }
        if (op == "+" && (a.type.unknown() || b.type.unknown()) && !a.nullLiteral && !b.nullLiteral &&
            !(a.type.isNumeric() || b.type.isNumeric()))
            return {"tsql_plus(" + a.sql + ", " + b.sql + ")", SqlType::varchar(8000)};
        if (a.nullLiteral || b.nullLiteral) return {"NULL", a.nullLiteral ? b.type : a.type, false, false, true};
        if (a.type.isDate() || b.type.isDate()) {
            if (op == "+" || op == "-") {
                Typed& d = a.type.isDate() ? a : b;
                Typed& n = a.type.isDate() ? b : a;
                if (!n.type.isInteger()) throw SqlError("Operand type clash: datetime is incompatible with " + n.type.baseName(), 206);
                return {"tsql_dateadd('day', " + std::string(op == "-" ? "-" : "") + "(" + n.sql + "), " + d.sql + ")", d.type};
            }
        }
        if (a.type.isText()) { a.sql = convertSql(a, b.type.unknown() ? SqlType::integer() : b.type, false); a.type = b.type.unknown() ? SqlType::integer() : b.type; }
        if (b.type.isText()) { b.sql = convertSql(b, a.type, false); b.type = a.type; }
        if (!a.type.isNumeric() && !a.type.unknown()) throw SqlError("Operand data type " + a.type.baseName() + " is invalid for " + opName(op) + " operator.", 8117);
        if (!b.type.isNumeric() && !b.type.unknown()) throw SqlError("Operand data type " + b.type.baseName() + " is invalid for " + opName(op) + " operator.", 8117);
        SqlType d = dominant(a.type, b.type);
        if (d.isFloat()) return {"(" + convertSql(a, d, false) + " " + op + " " + convertSql(b, d, false) + ")", d};
        if (d.isExact()) {
            if (op == "+" || op == "-") return {"(" + convertSql(a, d, false) + " " + op + " " + convertSql(b, d, false) + ")", d};
            if (op == "*") {
                if (a.type.isInteger()) return {"(" + a.sql + " * " + b.sql + ")", d};
                if (b.type.isInteger()) return {"(" + a.sql + " * " + b.sql + ")", d};
                return {"tsql_dec_mul(" + a.sql + ", " + b.sql + ")", d};
            }
            if (op == "/") {
                if (b.type.isInteger()) return {"(" + a.sql + " / " + b.sql + ")", d};
                return {"tsql_dec_div(" + convertSql(a, d, false) + ", " + b.sql + ")", d};
            }
            throw SqlError("The data types " + a.type.baseName() + " and " + b.type.baseName() + " are incompatible in the modulo operator.", 402);
        }
        return {"(" + a.sql + " " + op + " " + b.sql + ")", d.unknown() ? SqlType::integer() : d};
    }

    static std::string opName(const std::string& op) {
        if (op == "+") return "add";
        if (op == "-") return "subtract";
        if (op == "*") return "multiply";
        if (op == "/") return "divide";
        return "modulo";
    }

    Typed textArg(const Expr& e, Scope* s) {
        Typed t = expr(e, s);
        if (!t.type.isText() && !t.type.unknown()) {
            t.sql = textOf(t);
            t.type = SqlType::varchar(30);
        }
        return t;
    }
    Typed intArg(const Expr& e, Scope* s) {
        Typed t = expr(e, s);
        if (!t.type.isInteger() && !t.type.unknown() && !t.nullLiteral) {
            t.sql = convertSql(t, SqlType::integer(), false);
            t.type = SqlType::integer();
        }
        return t;
    }

    static SqlType parseTypeText(const std::string& text) {
        auto toks = tokenize(text);
        if (toks.empty() || (toks[0].kind != Tok::Ident && toks[0].kind != Tok::QuotedIdent)) throw SqlError("Incorrect syntax near '" + text + "'.", 102);
        int a1 = 0, a2 = 0;
        bool h1 = false, h2 = false;
        if (toks.size() > 3 && toks[1].sym("(")) {
            if (toks[2].is("max")) a1 = -1;
            else a1 = smallNumber(toks[2].text);
            h1 = true;
            if (toks.size() > 5 && toks[3].sym(",")) { a2 = smallNumber(toks[4].text); h2 = true; }
        }
        return typeFromName(toks[0].text, a1, a2, h1, h2);
    }

    // ---------- built-in functions ----------
    // One entry per name, grouped like the runtime's families. The arity is checked before the
    // emitter runs (error 174 names the lower bound); the emitter writes the call and its result
    // type, which for some functions depends on the arguments' types or literal values.
    enum class Family { Aggregate, Null, Text, Pattern, DateTime, Guid, Numeric, Checksum, Server };
    using Emitter = Typed (*)(Compiler& c, const Expr& e, Scope* s);
    struct Builtin {
        std::string_view name;
        Family family;
        std::size_t minArgs, maxArgs;
        Emitter emit;
    };
    static constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

    static std::string callSql(const std::string& name, const std::vector<Typed>& args) {
        std::string sql = name + "(";
        for (std::size_t i = 0; i < args.size(); ++i) sql += (i ? ", " : "") + args[i].sql;
        return sql + ")";
    }

    static Typed aggregate(Compiler& c, const Expr& e, Scope* s) {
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

    static Typed count(Compiler& c, const Expr& e, Scope* s) {
        Typed r{"count(*)", SqlType::integer()};
        if (e.args[0]->kind != EK::Star) r.sql = std::string("count(") + (e.distinct ? "DISTINCT " : "") + c.expr(*e.args[0], s).sql + ")";
        r.notNull = true;
        return r;
    }

    static Typed isnull(Compiler& c, const Expr& e, Scope* s) {
        Typed a = c.expr(*e.args[0], s), b = c.expr(*e.args[1], s);
        SqlType t = a.type.unknown() ? b.type : a.type;
        std::string bs = a.type.unknown() || b.nullLiteral ? b.sql : convertSql(b, t, false);
        Typed r{"ifnull(" + a.sql + ", " + bs + ")", t};
        r.notNull = a.notNull || b.notNull || (!b.nullLiteral && (e.args[1]->kind == EK::String || e.args[1]->kind == EK::Number));
        return r;
    }

    // COALESCE takes the dominant type of all its arguments, NULLIF the type of its first.
    static Typed coalesceOrNullif(Compiler& c, const Expr& e, Scope* s) {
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

    static Typed textLength(Compiler& c, const Expr& e, Scope* s) {
        return {callSql("tsql_" + e.text, {c.textArg(*e.args[0], s)}), SqlType::integer()};
    }

    static Typed leftOrRight(Compiler& c, const Expr& e, Scope* s) {
        Typed a = c.textArg(*e.args[0], s), n = c.intArg(*e.args[1], s);
        int len = e.args[1]->kind == EK::Number ? smallNumber(e.args[1]->text) : a.type.length;
        return {callSql("tsql_" + e.text, {a, n}), SqlType::of(a.type.kind == TypeKind::NVarChar || a.type.kind == TypeKind::NChar ? TypeKind::NVarChar : TypeKind::VarChar, len)};
    }

    static Typed substring(Compiler& c, const Expr& e, Scope* s) {
        Typed a = c.textArg(*e.args[0], s);
        return {callSql("tsql_substring", {a, c.intArg(*e.args[1], s), c.intArg(*e.args[2], s)}), SqlType::varchar(a.type.length ? a.type.length : 8000)};
    }

    // LTRIM, RTRIM, UPPER, LOWER: the argument's type, fixed-length text becoming variable.
    static Typed textToText(Compiler& c, const Expr& e, Scope* s) {
        Typed a = c.textArg(*e.args[0], s);
        SqlType t = a.type;
        if (t.kind == TypeKind::Char) t.kind = TypeKind::VarChar;
        if (t.kind == TypeKind::NChar) t.kind = TypeKind::NVarChar;
        return {callSql("tsql_" + e.text, {a}), t};
    }

    static Typed replace(Compiler& c, const Expr& e, Scope* s) {
        return {callSql("tsql_replace", {c.textArg(*e.args[0], s), c.textArg(*e.args[1], s), c.textArg(*e.args[2], s)}), SqlType::varchar(8000)};
    }

    static Typed space(Compiler& c, const Expr& e, Scope* s) {
        return {callSql("tsql_space", {c.intArg(*e.args[0], s)}), SqlType::varchar(8000)};
    }

    static Typed replicate(Compiler& c, const Expr& e, Scope* s) {
        Typed text = c.textArg(*e.args[0], s);
        const bool unicode = text.type.kind == TypeKind::NVarChar || text.type.kind == TypeKind::NChar;
        SqlType t = SqlType::of(unicode ? TypeKind::NVarChar : TypeKind::VarChar, text.type.length == -1 ? -1 : unicode ? 4000 : 8000);
        std::vector<Typed> args{text, c.intArg(*e.args[1], s)};
        if (t.length > 0) args.push_back({std::to_string(t.length), SqlType::integer()});
        return {callSql("tsql_replicate", args), t};
    }

    static Typed patindex(Compiler& c, const Expr& e, Scope* s) {
        return {callSql("tsql_patindex", {c.textArg(*e.args[0], s), c.textArg(*e.args[1], s)}), SqlType::integer()};
    }

    static Typed charindex(Compiler& c, const Expr& e, Scope* s) {
        std::vector<Typed> args{c.textArg(*e.args[0], s), c.textArg(*e.args[1], s)};
        if (e.args.size() == 3) args.push_back(c.intArg(*e.args[2], s));
        return {callSql("tsql_charindex", args), SqlType::integer()};
    }

    static Typed getdate(Compiler&, const Expr&, Scope*) { return {"tsql_getdate()", SqlType::of(TypeKind::DateTime)}; }

    // DATEADD, DATEDIFF, DATEPART: the date part is a word, passed as text; text dates are converted.
    static Typed dateFunction(Compiler& c, const Expr& e, Scope* s) {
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

    static Typed datePartOf(Compiler& c, const Expr& e, Scope* s) {
        Typed a = c.expr(*e.args[0], s);
        if (a.type.isText()) a.sql = convertSql(a, SqlType::of(TypeKind::DateTime), false);
        return {"tsql_datepart('" + e.text + "', " + a.sql + ")", SqlType::integer()};
    }

    static Typed newid(Compiler&, const Expr&, Scope*) { return {"tsql_newid()", SqlType::of(TypeKind::Guid)}; }

    static Typed isnumeric(Compiler& c, const Expr& e, Scope* s) {
        Typed a = c.expr(*e.args[0], s);
        if (!a.type.isText() && !a.type.unknown()) return {"(CASE WHEN " + a.sql + " IS NULL THEN 0 ELSE 1 END)", SqlType::integer()};
        return {callSql("tsql_isnumeric", {a}), SqlType::integer()};
    }

    static Typed abs(Compiler& c, const Expr& e, Scope* s) {
        Typed a = c.expr(*e.args[0], s);
        return {"abs(" + a.sql + ")", a.type};
    }

    static Typed round(Compiler& c, const Expr& e, Scope* s) {
        Typed a = c.expr(*e.args[0], s);
        if (a.type.isExact() && e.args[1]->kind == EK::Number) {
            int d = smallNumber(e.args[1]->text);
            return {roundScaled(a.sql, std::max(0, std::min(4, d))), a.type};
        }
        if (a.type.isInteger()) return a;
        return {"round(" + a.sql + ", " + c.intArg(*e.args[1], s).sql + ")", a.type};
    }

    // BINARY_CHECKSUM and CHECKSUM: each value with its type name; * stands for every column in scope.
    static Typed checksum(Compiler& c, const Expr& e, Scope* s) {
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

    static Typed serverproperty(Compiler& c, const Expr& e, Scope* s) {
        Typed a = c.expr(*e.args[0], s);
        return {"(SELECT value FROM main._tsql_settings WHERE name = lower(" + a.sql + "))", SqlType::of(TypeKind::NVarChar, 128)};
    }

    static Typed dbName(Compiler& c, const Expr&, Scope*) {
        return {quoteText(c.tr.catalog_.databaseDisplayName(c.tr.ctx_.currentAttach)), SqlType::of(TypeKind::NVarChar, 128)};
    }
    static Typed loginName(Compiler&, const Expr&, Scope*) { return {"'sa'", SqlType::of(TypeKind::NVarChar, 128)}; }
    static Typed userName(Compiler&, const Expr&, Scope*) { return {"'dbo'", SqlType::of(TypeKind::NVarChar, 128)}; }

    static const Builtin* builtin(std::string_view name) {
        using F = Family;
        static const Builtin table[] = {
            {"count", F::Aggregate, 1, 1, count},
            {"sum", F::Aggregate, 1, 1, aggregate},
            {"min", F::Aggregate, 1, 1, aggregate},
            {"max", F::Aggregate, 1, 1, aggregate},
            {"avg", F::Aggregate, 1, 1, aggregate},

            {"isnull", F::Null, 2, 2, isnull},
            {"coalesce", F::Null, 2, kAnyCount, coalesceOrNullif},
            {"nullif", F::Null, 2, kAnyCount, coalesceOrNullif},

            {"len", F::Text, 1, 1, textLength},
            {"datalength", F::Text, 1, 1, textLength},
            {"left", F::Text, 2, 2, leftOrRight},
            {"right", F::Text, 2, 2, leftOrRight},
            {"substring", F::Text, 3, 3, substring},
            {"ltrim", F::Text, 1, 1, textToText},
            {"rtrim", F::Text, 1, 1, textToText},
            {"upper", F::Text, 1, 1, textToText},
            {"lower", F::Text, 1, 1, textToText},
            {"replace", F::Text, 3, 3, replace},
            {"space", F::Text, 1, 1, space},
            {"replicate", F::Text, 2, 2, replicate},

            {"patindex", F::Pattern, 2, 2, patindex},
            {"charindex", F::Pattern, 2, 3, charindex},

            {"getdate", F::DateTime, 0, 0, getdate},
            {"current_timestamp", F::DateTime, 0, 0, getdate},
            {"sysdatetime", F::DateTime, 0, 0, getdate},
            {"dateadd", F::DateTime, 3, 3, dateFunction},
            {"datediff", F::DateTime, 3, 3, dateFunction},
            {"datepart", F::DateTime, 2, 2, dateFunction},
            {"year", F::DateTime, 1, 1, datePartOf},
            {"month", F::DateTime, 1, 1, datePartOf},
            {"day", F::DateTime, 1, 1, datePartOf},

            {"newid", F::Guid, 0, 0, newid},

            {"isnumeric", F::Numeric, 1, 1, isnumeric},
            {"abs", F::Numeric, 1, 1, abs},
            {"round", F::Numeric, 2, 3, round},

            {"binary_checksum", F::Checksum, 0, kAnyCount, checksum},
            {"checksum", F::Checksum, 0, kAnyCount, checksum},

            {"serverproperty", F::Server, 1, 1, serverproperty},
            {"db_name", F::Server, 0, kAnyCount, dbName},
            {"suser_sname", F::Server, 0, kAnyCount, loginName},
            {"system_user", F::Server, 0, kAnyCount, loginName},
            {"user_name", F::Server, 0, kAnyCount, userName},
        };
        for (const auto& b : table)
            if (b.name == name) return &b;
        return nullptr;
    }

    Typed function(const Expr& e, Scope* s) {
        const Builtin* b = builtin(e.text);
        if (!b) throw SqlError("'" + e.text + "' is not a recognized built-in function name.", 195);
        const std::size_t argc = e.args.size();
        if (argc < b->minArgs || argc > b->maxArgs)
            throw SqlError("The " + e.text + " function requires " + std::to_string(b->minArgs) + " argument(s).", 174);
        return b->emit(*this, e, s);
    }

    Typed caseExpr(const Expr& e, Scope* s) {
        std::size_t i = 0;
        Typed operand;
        if (e.hasOperand) operand = expr(*e.args[i++], s);
        std::vector<std::pair<Typed, Typed>> whens;
        std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
        for (; i + 1 < end + 1 && i < end; i += 2) {
            Typed cond = e.hasOperand ? compare("=", operand, expr(*e.args[i], s)) : expr(*e.args[i], s);
            whens.emplace_back(cond, expr(*e.args[i + 1], s));
        }
        Typed elseT{"NULL", SqlType{}, false, false, true};
        if (e.hasElse) elseT = expr(*e.args.back(), s);
        SqlType t;
        for (auto& w : whens) if (!w.second.nullLiteral) t = dominant(t, w.second.type);
        if (!elseT.nullLiteral) t = dominant(t, elseT.type);
        auto conv = [&](Typed& v) {
            if (!v.nullLiteral && !v.type.unknown() && !sameStorageClass(v.type, t)) v.sql = convertSql(v, t, false);
        };
        std::string sql = "(CASE";
        for (auto& w : whens) {
            conv(w.second);
            sql += " WHEN " + w.first.sql + " THEN " + w.second.sql;
        }
        conv(elseT);
        sql += " ELSE " + elseT.sql + " END)";
        return {sql, t};
    }

    Typed expr(const Expr& e, Scope* s) {
        switch (e.kind) {
            case EK::Null: return {"NULL", SqlType{}, false, false, true};
            case EK::String: {
                Typed t{quoteText(e.text), textTypeOf(e.text, e.unicode)};
                if (const auto* literals = tr.ctx_.literals) {
                    if (auto at = literals->find(e.offset); at != literals->end()) {
                        t.sql = param(literalParameter(at->second));
                        tr.lifted_.insert(at->second);
                    }
                }
                t.notNull = true;
                return t;
            }
            case EK::Number: {
                Typed t = number(e.text);
                t.notNull = true;
                return t;
            }
            case EK::Column: return column(e.name, s);
            case EK::Star: throw SqlError("Incorrect syntax near '*'.", 102);
            case EK::Variable: return variable(e.text);
            case EK::Unary: {
                Typed a = expr(*e.args[0], s);
                if (e.text == "not") return {"(NOT " + a.sql + ")", SqlType::of(TypeKind::Bit)};
                if (e.text == "-") return {"(-" + a.sql + ")", a.type};
                return {"(~" + a.sql + ")", a.type};
            }
            case EK::Binary: {
                const std::string& op = e.text;
                if (chainFamily(op) != Chain::None) return chain(e, s);
                Typed a = expr(*e.args[0], s), b = expr(*e.args[1], s);
                return compare(op, a, b, op == "=");
            }
            case EK::Function: return function(e, s);
            case EK::Case: return caseExpr(e, s);
            case EK::Cast: {
                Typed a = expr(*e.args[0], s);
                SqlType to = typeFromName(e.type.name, e.type.arg1, e.type.arg2, e.type.hasArg1, e.type.hasArg2);
                if (!e.type.hasArg1 && (to.kind == TypeKind::VarChar || to.kind == TypeKind::NVarChar || to.kind == TypeKind::Char || to.kind == TypeKind::NChar))
                    to.length = 30;
                std::string style = "0";
                if (e.args.size() > 1) style = expr(*e.args[1], s).sql;
                if (a.nullLiteral) return {"NULL", to, false, false, false};
                Typed r{convertSql(a, to, false, style), to};
                return r;
            }
            case EK::In: return inExpr(e, s);
            case EK::Exists: {
                Compiled q = query(*e.query, s, false);
                return {std::string(e.negated ? "(NOT EXISTS (" : "(EXISTS (") + q.sql + "))", SqlType::of(TypeKind::Bit)};
            }
            case EK::Between: {
                Typed a = expr(*e.args[0], s), lo = expr(*e.args[1], s), hi = expr(*e.args[2], s);
                Typed a2 = a;
                coerce(a, lo);
                coerce(a2, hi);
                std::string coll = a.type.isText() && !a.collated ? " COLLATE TSQL_CI" : "";
                return {"(" + a.sql + coll + (e.negated ? " NOT" : "") + " BETWEEN " + lo.sql + " AND " + hi.sql + ")", SqlType::of(TypeKind::Bit)};
            }
            case EK::Like: {
                Typed a = textArg(*e.args[0], s), p = textArg(*e.args[1], s);
                std::string sql = "(" + a.sql + (e.negated ? " NOT LIKE " : " LIKE ") + p.sql;
                if (e.args.size() > 2) sql += " ESCAPE " + expr(*e.args[2], s).sql;
                return {sql + ")", SqlType::of(TypeKind::Bit)};
            }
            case EK::IsNull: {
                Typed a = expr(*e.args[0], s);
                return {"(" + a.sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"), SqlType::of(TypeKind::Bit)};
            }
            case EK::Subquery: {
                Compiled q = query(*e.query, s, false);
                if (q.columns.size() != 1)
                    throw SqlError("Only one expression can be specified in the select list when the subquery is not introduced with EXISTS.", 116);
                // SQL Server refuses a scalar subquery that yields several rows (TOP 1 cannot).
                const SelectBlock* only = e.query->terms.size() == 1 ? e.query->terms[0].block.get() : nullptr;
                bool single = only && only->top && only->top->kind == EK::Number && only->top->text == "1";
                if (single) return {"(" + q.sql + ")", q.columns[0].type};
                return {"(SELECT CASE WHEN count(*) > 1 THEN tsql_raise('Subquery returned more than 1 value. This is not "
                        "permitted when the subquery follows =, !=, <, <= , >, >= or when the subquery is used as an "
                        "expression.', 512) ELSE max(\"_q\".\"c1\") END FROM (" + q.sql + " LIMIT 2) AS \"_q\")",
                        q.columns[0].type};
            }
            case EK::XmlValue: {
                Typed x = expr(*e.args[0], s);
                Typed path = expr(*e.args[1], s);
                if (e.args[2]->kind != EK::String) throw SqlError("The argument 2 of the XML data type method \"value\" must be a string literal.", 2225);
                SqlType to = parseTypeText(e.args[2]->text);
                Typed raw{"tsql_xml_value(" + x.sql + ", " + path.sql + ")", SqlType::of(TypeKind::NVarChar, -1)};
                return {convertSql(raw, to, false), to};
            }
        }
        throw SqlError("Incorrect syntax.", 102);
    }

    // ----- operator chains -----
    // A left-deep chain of one operator family (a OR b OR c ..., a + b - c ...) is walked without
    // recursion. Long AND/OR chains, sums and concatenations are written as balanced trees, so that
    // chains of thousands of terms stay within SQLite's parser stack and expression depth.
    enum class Chain { None, And, Or, Arithmetic };
    static constexpr std::size_t kFoldedChain = 8;  // longer chains are balanced where they can be

    static Chain chainFamily(const std::string& op) {
        if (op == "and") return Chain::And;
        if (op == "or") return Chain::Or;
        if (op == "+" || op == "-" || op == "*" || op == "/" || op == "%" || op == "&" || op == "|" || op == "^")
            return Chain::Arithmetic;
        return Chain::None;
    }

    static std::string balanced(const std::vector<std::string>& terms, std::size_t lo, std::size_t hi, const char* glue) {
        if (hi - lo == 1) return terms[lo];
        const std::size_t mid = lo + (hi - lo) / 2;
        return "(" + balanced(terms, lo, mid, glue) + glue + balanced(terms, mid, hi, glue) + ")";
    }

    Typed chain(const Expr& e, Scope* s) {
        const Chain family = chainFamily(e.text);
        std::vector<const Expr*> links;  // the chain's operator nodes, leftmost first
        const Expr* leftmost = &e;
        while (leftmost->kind == EK::Binary && chainFamily(leftmost->text) == family) {
            links.push_back(leftmost);
            leftmost = leftmost->args[0].get();
        }
        std::reverse(links.begin(), links.end());
        const std::size_t mark = indexColumns().mark();
        std::vector<Typed> operands{expr(*leftmost, s)};
        for (const Expr* link : links) operands.push_back(expr(*link->args[1], s));
        if (family != Chain::Arithmetic) {
            if (family == Chain::And) indexColumns().onePerReference(mark);
            std::vector<std::string> terms;
            for (const auto& o : operands) terms.push_back(o.sql);
            return {balanced(terms, 0, terms.size(), family == Chain::And ? " AND " : " OR "), SqlType::of(TypeKind::Bit)};
        }
        if (links.size() > kFoldedChain)
            if (auto sum = balancedSum(links, operands)) return *sum;
        Typed acc = std::move(operands[0]);
        for (std::size_t i = 0; i < links.size(); ++i) {
            acc = binaryArithmetic(links[i]->text, std::move(acc), std::move(operands[i + 1]));
            if (links.size() <= kFoldedChain) acc = checkedResult(std::move(acc));
        }
        return links.size() <= kFoldedChain ? acc : checkedResult(std::move(acc));
    }

    Typed binaryArithmetic(const std::string& op, Typed a, Typed b) {
        if (op == "&" || op == "|" || op == "^") {
            if (op == "^") return {"((" + a.sql + " | " + b.sql + ") - (" + a.sql + " & " + b.sql + "))", a.type};
            return {"(" + a.sql + " " + op + " " + b.sql + ")", a.type};
        }
        return arithmetic(op, std::move(a), std::move(b));
    }

    // Arithmetic results are range-checked as SQL Server checks them (SQLite would widen or wrap).
    static Typed checkedResult(Typed t) {
        if (t.nullLiteral || !t.type.isNumeric()) return t;
        t.sql = "tsql_checked(" + t.sql + ", '" + checkedTypeName(t.type) + "')";
        return t;
    }

    // A long chain of + and - over numbers of one exact or integer type family, or of + over texts,
    // as one balanced sum or concatenation; the range is checked on the result.
    std::optional<Typed> balancedSum(const std::vector<const Expr*>& links, std::vector<Typed>& operands) {
        bool texts = true, numbers = true;
        for (const auto& o : operands) {
            texts = texts && o.type.isText();
            numbers = numbers && !o.nullLiteral && (o.type.isInteger() || o.type.isExact());
        }
        for (const Expr* link : links) {
            texts = texts && link->text == "+";
            numbers = numbers && (link->text == "+" || link->text == "-");
        }
        if (!texts && !numbers) return std::nullopt;
        std::vector<std::string> terms;
        if (texts) {
            Typed acc = operands[0];
            for (std::size_t i = 1; i < operands.size(); ++i) acc.type = arithmetic("+", acc, operands[i]).type;
            for (const auto& o : operands) terms.push_back(o.sql);
            return Typed{balanced(terms, 0, terms.size(), " || "), acc.type};
        }
        SqlType d = operands[0].type;
        for (const auto& o : operands) d = dominant(d, o.type);
        for (std::size_t i = 0; i < operands.size(); ++i) {
            std::string term = sameStorageClass(operands[i].type, d) && !(d.isExact() && operands[i].type.exactScale() > d.exactScale())
                                   ? operands[i].sql
                                   : convertSql(operands[i], d, false);
            terms.push_back(i > 0 && links[i - 1]->text == "-" ? "(-" + term + ")" : term);
        }
        return checkedResult(Typed{balanced(terms, 0, terms.size(), " + "), d});
    }

    Typed number(const std::string& text) {
        if (text.find_first_of("eE") != std::string::npos) return {text, SqlType::of(TypeKind::Float, 0, 53)};
        if (text.find('.') == std::string::npos) {
            std::string digits = text[0] == '-' ? text.substr(1) : text;
            if (digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647")) return {text, SqlType::integer()};
            if (digits.size() < 19 || (digits.size() == 19 && digits <= "9223372036854775807")) return {text, SqlType::of(TypeKind::BigInt, 0, 19)};
        }
        const std::size_t point = text.find('.');
        int scale = point == std::string::npos ? 0 : std::min(4, static_cast<int>(text.size() - point - 1));
        int precision = static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
        std::int64_t internal = 0;
        try {
            internal = runtime::textToInternal(text, {"decimal", 38, 4});
        } catch (const SqlError&) {
            throw SqlError("Arithmetic overflow error converting numeric to data type numeric: this server keeps exact "
                           "numbers within +/-922337203685477.5807, and " + text + " is beyond.", 8115);
        }
        return {std::to_string(internal), SqlType::of(TypeKind::Decimal, 0, std::max(precision, 1), scale)};
    }

    Typed variable(const std::string& name) {
        std::string v = lowerAscii(name);
        if (v == "@@language") return {"'us_english'", SqlType::of(TypeKind::NVarChar, 128)};
        if (v == "@@servername") return {"'TAVRINE'", SqlType::of(TypeKind::NVarChar, 128)};
        if (v == "@@version") return {"('Microsoft SQL Server (embedded stand-in) ' || (SELECT value FROM main._tsql_settings WHERE name = 'productversion'))", SqlType::of(TypeKind::NVarChar, 300)};
        if (v == "@@error") return {"0", SqlType::integer()};
        if (v == "@@rowcount" || v == "@@identity" || v == "@@spid") return {param(v), SqlType::integer()};
        auto* vars = tr.ctx_.variables;
        if (!vars || !vars->count(v)) throw SqlError("Must declare the scalar variable \"" + name + "\".", 137);
        Typed t{param(v), vars->at(v)};
        return t;
    }

    Typed inExpr(const Expr& e, Scope* s) {
        Typed a = expr(*e.args[0], s);
        std::string op = e.negated ? " NOT IN (" : " IN (";
        if (e.query) {
            Compiled q = query(*e.query, s, false);
            if (q.columns.size() != 1)
                throw SqlError("Only one expression can be specified in the select list when the subquery is not introduced with EXISTS.", 116);
            Typed b{"\"_in\".\"c1\"", q.columns[0].type};
            b.collated = true;
            std::string sub = q.sql;
            Typed a2 = a;
            coerce(a2, b);
            if (!e.negated) noteSearch(a2, a.sql);
            if (b.sql != "\"_in\".\"c1\"") sub = "SELECT " + b.sql + " FROM (" + q.sql + ") AS \"_in\"";
            std::string left = a2.sql;
            if (a2.type.isText() && !a2.collated) left = "(" + left + " COLLATE TSQL_CI)";
            return {"(" + left + op + sub + "))", SqlType::of(TypeKind::Bit)};
        }
        std::vector<Typed> items;
        SqlType t = a.type;
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            items.push_back(expr(*e.args[i], s));
            if (!items.back().nullLiteral) t = dominant(t, items.back().type);
        }
        auto conv = [&](Typed& v) {
            if (!v.nullLiteral && !v.type.unknown() && !sameStorageClass(v.type, t)) {
                v.sql = convertSql(v, t, false);
                v.type = t;
                v.collated = false;
            }
        };
        std::string aBefore = a.sql;
        conv(a);
        if (!e.negated) noteSearch(a, aBefore);
        std::string sql = "(" + a.sql;
        if (t.isText() && !a.collated) sql = "((" + a.sql + " COLLATE TSQL_CI)";
        sql += op;
        for (std::size_t i = 0; i < items.size(); ++i) {
            conv(items[i]);
            sql += (i ? ", " : "") + items[i].sql;
        }
        return {sql + "))", SqlType::of(TypeKind::Bit)};
    }

    // ----- FROM -----
    std::string tableRef(const TableRef& r, Scope& scope) {
        switch (r.kind) {
            case TableRef::Kind::Table: {
                TableDefP def = resolveTable(r.name, false);
                std::string alias = r.alias.empty() ? def->name : r.alias;
                for (const auto& src : scope.sources)
                    if (equalsNoCase(src.alias, alias))
                        throw SqlError("The objects \"" + src.alias + "\" and \"" + alias + "\" in the FROM clause have the same exposed names. Use correlation names to distinguish them.", 1013);
                scope.sources.push_back(sourceForTable(def, alias, !r.alias.empty()));
                return tableSql(*def) + " AS " + quoteId(alias);
            }
            case TableRef::Kind::Derived: {
                Compiled q = query(*r.query, scope.parent, false);
                Source src;
                src.alias = r.alias;
                src.explicitAlias = true;
                for (std::size_t i = 0; i < q.columns.size(); ++i) {
                    if (q.columns[i].name.empty())
                        throw SqlError("No column name was specified for column " + std::to_string(i + 1) + " of '" + r.alias + "'.", 8155);
                    src.columns.push_back({q.columns[i].name, q.columns[i].type, quoteId(r.alias) + "." + outAlias(i), q.columns[i].nullable});
                }
                scope.sources.push_back(std::move(src));
                return "(" + q.sql + ") AS " + quoteId(r.alias);
            }
            case TableRef::Kind::Join: {
                std::size_t before = scope.sources.size();
                std::string left = tableRef(*r.left, scope);
                std::size_t middle = scope.sources.size();
                std::string right = tableRef(*r.right, scope);
                auto optional = [&](std::size_t from, std::size_t to) {
                    for (std::size_t i = from; i < to; ++i)
                        for (auto& col : scope.sources[i].columns) col.nullable = true;
                };
                if (r.joinType == "left" || r.joinType == "full") optional(middle, scope.sources.size());
                if (r.joinType == "right" || r.joinType == "full") optional(before, middle);
                std::string type = r.joinType == "inner" ? " JOIN " : r.joinType == "cross" ? " CROSS JOIN "
                                 : r.joinType == "left" ? " LEFT JOIN " : r.joinType == "right" ? " RIGHT JOIN " : " FULL JOIN ";
                std::string sql = left + type + right;
                if (r.on) sql += " ON " + expr(*r.on, &scope).sql;
                return sql;
            }
        }
        return {};
    }

    // ----- queries -----
    Compiled block(const SelectBlock& q, Scope* parent, const std::vector<OrderItem>* orderBy, bool forInto) {
        if (!q.into.empty() && &q != allowedInto) throw SqlError("Incorrect syntax near the keyword 'into'.", 156);
        Scope scope;
        scope.parent = parent;
        std::string from;
        for (std::size_t i = 0; i < q.from.size(); ++i) from += (i ? ", " : "") + tableRef(*q.from[i], scope);
        Compiled out;
        std::vector<std::string> itemSql;
        for (const auto& item : q.items) {
            if (item.star) {
                bool any = false;
                for (const auto& src : scope.sources) {
                    if (!item.starQualifier.empty()) {
                        const std::string& qual = item.starQualifier.back();
                        if (!equalsNoCase(src.alias, qual) && !(src.table && !src.explicitAlias && equalsNoCase(src.table->name, qual))) continue;
                    }
                    any = true;
                    for (const auto& c : src.columns) {
                        itemSql.push_back(c.sql);
                        out.columns.push_back({c.name, c.type, c.nullable});
                    }
                }
                if (!any) {
                    if (item.starQualifier.empty()) throw SqlError("SELECT * with no tables specified is not valid.", 263);
                    throw SqlError("The multi-part identifier \"" + item.starQualifier.back() + "\" could not be bound.", 4104);
                }
                continue;
            }
            Typed t = expr(*item.expr, &scope);
            std::string name = item.hasAlias ? item.alias : (item.expr->kind == EK::Column ? item.expr->name.back() : "");
            if (!item.assignVariable.empty()) {
                if (&q != allowedAssign)
                    throw SqlError("A SELECT statement that assigns a value to a variable must not be combined with data-retrieval operations.", 141);
                name = item.assignVariable;
            }
            std::string sql = t.sql;
            if ((t.type.isText() || t.type.kind == TypeKind::Xml) && !t.collated) sql += " COLLATE TSQL_CI";
            SqlType type = t.type;
            if (t.nullLiteral && forInto) type = SqlType::integer();
            itemSql.push_back(sql);
            out.columns.push_back({name, type, !t.notNull});
        }
        std::string sql = "SELECT ";
        if (q.distinct) sql += "DISTINCT ";
        for (std::size_t i = 0; i < itemSql.size(); ++i) sql += (i ? ", " : "") + itemSql[i] + " AS " + outAlias(i);
        if (!from.empty()) sql += " FROM " + from;
        if (q.where) sql += " WHERE " + expr(*q.where, &scope).sql;
        if (!q.groupBy.empty()) {
            sql += " GROUP BY ";
            for (std::size_t i = 0; i < q.groupBy.size(); ++i) {
                Typed g = expr(*q.groupBy[i], &scope);
                sql += (i ? ", " : "") + g.sql + (g.type.isText() && !g.collated ? " COLLATE TSQL_CI" : "");
            }
        }
        if (q.having) sql += " HAVING " + expr(*q.having, &scope).sql;
        if (orderBy && !orderBy->empty()) sql += orderClause(*orderBy, out.columns, &scope);
        if (q.top) sql += " LIMIT " + expr(*q.top, parent).sql;
        out.sql = std::move(sql);
        return out;
    }

    std::string orderClause(const std::vector<OrderItem>& items, const std::vector<OutColumn>& cols, Scope* scope) {
        std::string sql = " ORDER BY ";
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Expr& e = *items[i].expr;
            std::string term;
            if (e.kind == EK::Number) {
                int n = smallNumber(e.text);
                if (n < 1 || static_cast<std::size_t>(n) > cols.size())
                    throw SqlError("The ORDER BY position number " + e.text + " is out of range of the number of items in the select list.", 108);
                term = std::to_string(n);
            } else if (e.kind == EK::Column && e.name.size() == 1) {
                for (std::size_t k = 0; k < cols.size(); ++k)
                    if (equalsNoCase(cols[k].name, e.name[0])) { term = std::to_string(k + 1); break; }
            }
            if (term.empty()) {
                if (!scope) throw SqlError("ORDER BY items must appear in the select list if the statement contains a UNION, INTERSECT or EXCEPT operator.", 104);
                Typed t = expr(e, scope);
                term = t.sql + (t.type.isText() && !t.collated ? " COLLATE TSQL_CI" : "");
            }
            sql += (i ? ", " : "") + term + (items[i].descending ? " DESC" : "");
        }
        return sql;
    }

    Compiled term(const QueryTerm& t, Scope* parent, bool forInto) {
        if (t.block) return block(*t.block, parent, nullptr, forInto);
        return query(*t.nested, parent, forInto);
    }

    Compiled query(const Query& q, Scope* parent, bool forInto) {
        if (q.terms.size() == 1 && q.terms[0].block) return block(*q.terms[0].block, parent, &q.orderBy, forInto);
        std::vector<Compiled> parts;
        for (const auto& t : q.terms) parts.push_back(term(t, parent, forInto));
        Compiled out;
        out.columns = parts[0].columns;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (parts[i].columns.size() != out.columns.size())
                throw SqlError("All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of expressions in their target lists.", 205);
            for (std::size_t c = 0; c < out.columns.size(); ++c) {
                out.columns[c].type = dominant(out.columns[c].type, parts[i].columns[c].type);
                out.columns[c].nullable = out.columns[c].nullable || parts[i].columns[c].nullable;
            }
        }
        std::string sql;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            bool convert = false;
            for (std::size_t c = 0; c < out.columns.size(); ++c)
                if (!parts[i].columns[c].type.unknown() && !sameStorageClass(parts[i].columns[c].type, out.columns[c].type)) convert = true;
            std::string part;
            if (convert || q.terms[i].nested || parts[i].sql.find(" LIMIT ") != std::string::npos || parts[i].sql.find(" ORDER BY ") != std::string::npos) {
                part = "SELECT ";
                for (std::size_t c = 0; c < out.columns.size(); ++c) {
                    Typed v{"\"_u\"." + outAlias(c), parts[i].columns[c].type};
                    std::string cs = parts[i].columns[c].type.unknown() || sameStorageClass(v.type, out.columns[c].type) ? v.sql : convertSql(v, out.columns[c].type, false);
                    if (out.columns[c].type.isText()) cs += " COLLATE TSQL_CI";
                    part += (c ? ", " : "") + cs + " AS " + outAlias(c);
                }
                part += " FROM (" + parts[i].sql + ") AS \"_u\"";
            } else {
                part = parts[i].sql;
            }
            if (i) sql += q.unionAll[i - 1] ? " UNION ALL " : " UNION ";
            sql += part;
        }
        if (!q.orderBy.empty()) sql += orderClause(q.orderBy, out.columns, nullptr);
        out.sql = std::move(sql);
        return out;
    }
};

// ---------------------------------------------------------------------------------------------

std::vector<SearchedColumn> Translator::searchedColumns() const { return indexColumns_.searched(); }

TableDefP Translator::table(const Name& name, bool allowMissing) {
    Compiler c{*this};
    return c.resolveTable(name, allowMissing);
}

TableDef Translator::newTableName(const Name& name) {
    TableDef d;
    if (name.empty() || name.size() > 3) throw SqlError("Incorrect syntax near '.'.", 102);
    d.name = name.back();
    d.schema = name.size() >= 2 && !name[name.size() - 2].empty() ? name[name.size() - 2] : "dbo";
    if (d.name[0] == '#') {
        d.attachName = d.name.size() > 1 && d.name[1] == '#' ? "tempdb" : "temp";
        d.schema = "dbo";
    } else if (name.size() == 3) {
        auto a = catalog_.attachNameOf(name[0]);
        if (!a) throw SqlError("Database '" + name[0] + "' does not exist. Make sure that the name is entered correctly.", 911);
        d.attachName = *a;
    } else {
        d.attachName = ctx_.currentAttach;
    }
    d.database = catalog_.databaseDisplayName(d.attachName);
    d.sqliteName = d.schema + "$" + d.name;
    return d;
}

Translation Translator::select(const Query& q) {
    Compiler c{*this};
    Compiled r = c.query(q, nullptr, false);
    Translation t;
    t.sql = std::move(r.sql);
    if (ctx_.rowcount > 0) t.sql = "SELECT * FROM (" + t.sql + ") LIMIT " + std::to_string(ctx_.rowcount);
    t.columns = std::move(r.columns);
    t.returnsRows = true;
    t.params = params_;
    return t;
}

Translation Translator::assignmentSelect(const Query& q, std::vector<std::string>& variables) {
    if (q.terms.size() != 1 || !q.terms[0].block) throw SqlError("Incorrect syntax near 'union'.", 102);
    for (const auto& it : q.terms[0].block->items) {
        if (it.assignVariable.empty())
            throw SqlError("A SELECT statement that assigns a value to a variable must not be combined with data-retrieval operations.", 141);
        variables.push_back(lowerAscii(it.assignVariable));
    }
    Compiler c{*this};
    c.allowedAssign = q.terms[0].block.get();
    Compiled r = c.query(q, nullptr, false);
    Translation t;
    t.sql = std::move(r.sql);
    t.columns = std::move(r.columns);
    t.returnsRows = true;
    t.params = params_;
    return t;
}

Translation Translator::selectInto(const Query& q, TableDef& newTable) {
    Compiler c{*this};
    c.allowedInto = q.terms[0].block.get();
    Compiled r = c.query(q, nullptr, true);
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        const auto& col = r.columns[i];
        if (col.name.empty()) throw SqlError("An object or column name is missing or empty. For SELECT INTO statements, verify each column has a name.", 1038);
        for (std::size_t k = 0; k < i; ++k)
            if (equalsNoCase(r.columns[k].name, col.name))
                throw SqlError("Column names in each table must be unique. Column name '" + col.name + "' in table '" + newTable.name + "' is specified more than once.", 2705);
        ColumnInfo ci;
        ci.name = col.name;
        ci.type = col.type.unknown() ? SqlType::integer() : col.type;
        ci.nullable = col.nullable;
        if (ci.type.isText() && ci.type.length == 0) ci.type.length = 1;
        newTable.columns.push_back(ci);
    }
    Translation t;
    t.sql = "INSERT INTO " + newTable.qualifiedSqlite() + " SELECT * FROM (" + r.sql + ")";
    if (ctx_.rowcount > 0) t.sql += " LIMIT " + std::to_string(ctx_.rowcount);
    t.params = params_;
    t.dmlVerb = "INSERT";
    return t;
}

Translation Translator::insert(const InsertStmt& s) {
    Compiler c{*this};
    TableDefP def = c.resolveTable(s.target, false);
    if (def->sqliteName.empty()) throw SqlError("Ad hoc updates to system catalogs are not allowed.", 259);
    std::vector<const ColumnInfo*> cols;
    if (s.columns.empty()) {
        for (const auto& col : def->columns) cols.push_back(&col);
    } else {
        for (const auto& n : s.columns) {
            const ColumnInfo* col = def->column(n);
            if (!col) throw SqlError("Invalid column name '" + n + "'.", 207);
            cols.push_back(col);
        }
    }
    // Columns left out that have a DEFAULT get it.
    std::vector<std::pair<const ColumnInfo*, std::string>> defaults;
    std::string source;  // the inserted rows as a SELECT, for the duplicate-key message
    if (!s.columns.empty())
        for (const auto& col : def->columns)
            if (!col.defaultSql.empty() && std::find(cols.begin(), cols.end(), &col) == cols.end()) defaults.emplace_back(&col, col.defaultSql);
    std::string sql = "INSERT INTO " + def->qualifiedSqlite() + " (";
    for (std::size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + quoteId(cols[i]->name);
    for (auto& d : defaults) sql += ", " + quoteId(d.first->name);
    sql += ") ";
    auto mismatch = [] { return SqlError("Column name or number of supplied values does not match table definition.", 213); };
    auto defaultSqls = [&]() {
        std::string out;
        for (auto& d : defaults) {
            ExprP e = parseExpression(d.second);
            Typed v = c.expr(*e, nullptr);
            out += ", " + convertSql(v, d.first->type, true);
        }
        return out;
    };
    if (!s.rows.empty()) {
        sql += "VALUES ";
        for (std::size_t r = 0; r < s.rows.size(); ++r) {
            const auto& row = s.rows[r];
            if (row.size() != cols.size()) throw mismatch();
            sql += r ? ", (" : "(";
            source += r ? " UNION ALL SELECT " : "SELECT ";
            for (std::size_t i = 0; i < row.size(); ++i) {
                Typed v = c.expr(*row[i], nullptr);
                std::string value = convertSql(v, cols[i]->type, true);
                sql += (i ? ", " : "") + value;
                source += (i ? ", " : "") + value + " AS " + outAlias(i);
            }
            sql += defaultSqls() + ")";
        }
    } else if (s.query) {
        Compiled q = c.query(*s.query, nullptr, false);
        if (q.columns.size() != cols.size()) throw mismatch();
        sql += "SELECT ";
        source = "SELECT ";
        for (std::size_t i = 0; i < cols.size(); ++i) {
            Typed v{"\"_s\"." + outAlias(i), q.columns[i].type};
            std::string value = convertSql(v, cols[i]->type, true);
            sql += (i ? ", " : "") + value;
            source += (i ? ", " : "") + value + " AS " + outAlias(i);
        }
        sql += defaultSqls() + " FROM (" + q.sql + ") AS \"_s\" WHERE 1";
        source += " FROM (" + q.sql + ") AS \"_s\"";
    } else {
        sql = "INSERT INTO " + def->qualifiedSqlite() + " DEFAULT VALUES";
    }
    Translation t;
    t.sql = std::move(sql);
    t.params = params_;
    t.dmlVerb = "INSERT";
    t.target = def;
    t.duplicateProbe = duplicateProbe(*def, cols, source);
    return t;
}

// A query giving the first key value that an insert of `source` (columns "c1".. in the order of
// `cols`) would duplicate, for the message of a primary-key violation; empty when the key is not
// among the inserted columns.
std::string Translator::duplicateProbe(const TableDef& def, const std::vector<const ColumnInfo*>& cols, const std::string& source) {
    if (def.pkColumns.empty() || source.empty()) return {};
    std::string keys, match;
    for (const auto& k : def.pkColumns) {
        auto it = std::find_if(cols.begin(), cols.end(), [&](const ColumnInfo* c) { return equalsNoCase(c->name, k); });
        if (it == cols.end()) return {};
        std::string n = "\"n\"." + outAlias(static_cast<std::size_t>(it - cols.begin()));
        keys += (keys.empty() ? "" : ", ") + n;
        match += (match.empty() ? "" : " AND ") + quoteId("o") + "." + quoteId((*it)->name) + " = " + n;
    }
    return "SELECT * FROM (SELECT " + keys + " FROM (" + source + ") AS \"n\" WHERE EXISTS (SELECT 1 FROM " +
           def.qualifiedSqlite() + " AS \"o\" WHERE " + match + ") UNION ALL SELECT " + keys + " FROM (" + source +
           ") AS \"n\" GROUP BY " + keys + " HAVING count(*) > 1) LIMIT 1";
}

namespace {

// Flattens a FROM list of inner and comma joins into items and conditions; nullopt when an
// outer join is involved.
bool flattenInner(TableRef& r, std::vector<TableRef*>& items, std::vector<const Expr*>& conds) {
    if (r.kind != TableRef::Kind::Join) {
        items.push_back(&r);
        return true;
    }
    if (r.joinType != "inner" && r.joinType != "cross") return false;
    if (!flattenInner(*r.left, items, conds) || !flattenInner(*r.right, items, conds)) return false;
    if (r.on) conds.push_back(r.on.get());
    return true;
}

}  // namespace

// TOP n of UPDATE, DELETE and the updatable CTE: a number written in the statement.
static std::int64_t topCount(const Expr& e) {
    if (e.kind != EK::Number) throw SqlError("TOP of UPDATE and DELETE takes a number in this server.", 0);
    return wholeNumber(e.text);
}

// The target of UPDATE/DELETE ... FROM: the FROM item that is the target (by alias, or the single
// reference to the same table), removed from the FROM list, with the remaining items compiled.
struct FromRewrite {
    TableDefP def;
    std::string alias;
    std::string fromSql;   // remaining items, comma separated (may be empty)
    std::string whereSql;  // join conditions and WHERE, ANDed (may be empty)
};

template <SK K>
static FromRewrite rewriteFrom(Compiler& c, const TargetedWriteOf<K>& s, Scope& scope) {
    FromRewrite fr;
    std::vector<TableRef*> items;
    std::vector<const Expr*> conds;
    for (const auto& f : s.from) {
        if (!flattenInner(*f, items, conds)) throw notSupported("UPDATE or DELETE through an outer join");
    }
    // Which item is the target?
    TableRef* target = nullptr;
    if (s.target.size() == 1) {
        for (auto* it : items)
            if (it->kind != TableRef::Kind::Join && equalsNoCase(it->alias, s.target[0])) target = it;
    }
    TableDefP targetDef;
    if (!target) {
        targetDef = c.resolveTable(s.target, true);
        if (!targetDef) {
            if (s.target.size() == 1) throw SqlError("Invalid object name '" + s.target[0] + "'.", 208);
            targetDef = c.resolveTable(s.target, false);
        }
        for (auto* it : items) {
            if (it->kind != TableRef::Kind::Table) continue;
            TableDefP d = c.resolveTable(it->name, true);
            if (d && d.get() == targetDef.get()) {
                if (target) throw SqlError("The table '" + s.target.back() + "' is ambiguous.", 8154);
                target = it;
            }
        }
    } else {
        if (target->kind != TableRef::Kind::Table) throw SqlError("Derived table '" + target->alias + "' is not updatable because it contains aggregates or a DISTINCT or GROUP BY clause.", 4418);
        targetDef = c.resolveTable(target->name, false);
    }
    if (targetDef->sqliteName.empty() && targetDef->name != "sysusers") throw SqlError("Ad hoc updates to system catalogs are not allowed.", 259);
    fr.def = targetDef;
    fr.alias = target ? (target->alias.empty() ? targetDef->name : target->alias) : targetDef->name;
    scope.sources.push_back(c.sourceForTable(targetDef, fr.alias, target && !target->alias.empty()));
    for (auto* it : items) {
        if (it == target) continue;
        fr.fromSql += (fr.fromSql.empty() ? "" : ", ") + c.tableRef(*it, scope);
    }
    std::size_t mark = c.indexColumns().mark();
    for (const Expr* e : conds) fr.whereSql += (fr.whereSql.empty() ? "" : " AND ") + c.expr(*e, &scope).sql;
    if (s.where) fr.whereSql += (fr.whereSql.empty() ? "" : " AND ") + c.expr(*s.where, &scope).sql;
    c.indexColumns().onePerReference(mark);
    return fr;
}

Translation Translator::update(const UpdateStmt& s) {
    Compiler c{*this};
    Scope scope;
    FromRewrite fr;
    if (s.from.empty()) {
        fr.def = c.resolveTable(s.target, false);
        fr.alias = s.target.size() == 1 ? s.target[0] : fr.def->name;
        scope.sources.push_back(c.sourceForTable(fr.def, fr.alias, false));
        if (s.where) fr.whereSql = c.expr(*s.where, &scope).sql;
    } else {
        fr = rewriteFrom(c, s, scope);
    }
    if (fr.def->sqliteName.empty()) throw SqlError("Ad hoc updates to system catalogs are not allowed.", 259);
    std::string table = fr.def->qualifiedSqlite() + " AS " + quoteId(fr.alias);
    std::string sql = "UPDATE " + table + " SET ";
    for (std::size_t i = 0; i < s.sets.size(); ++i) {
        const auto& a = s.sets[i];
        if (!a.variable.empty()) throw notSupported("Assigning variables in UPDATE");
        const ColumnInfo* col = fr.def->column(a.column.back());
        if (!col) throw SqlError("Invalid column name '" + a.column.back() + "'.", 207);
        Typed v = c.expr(*a.value, &scope);
        sql += (i ? ", " : "") + quoteId(col->name) + " = " + convertSql(v, col->type, true);
    }
    if (!fr.fromSql.empty()) sql += " FROM " + fr.fromSql;
    std::int64_t limit = ctx_.rowcount;
    if (s.top) {
        limit = topCount(*s.top);
    }
    if (limit > 0) {
        // Without ORDER BY the first rows are taken in the table's own order: walking an index
        // instead would write the rows in scattered order.
        std::string inner = "SELECT " + quoteId(fr.alias) + ".rowid FROM " + table + (fr.fromSql.empty() ? "" : ", " + fr.fromSql) +
                            (fr.whereSql.empty() ? "" : " WHERE " + fr.whereSql) + (fr.fromSql.empty() ? " ORDER BY " + quoteId(fr.alias) + ".rowid" : "") +
                            " LIMIT " + std::to_string(limit);
        sql += " WHERE " + quoteId(fr.alias) + ".rowid IN (" + inner + ")";
        if (!fr.whereSql.empty()) sql += " AND " + fr.whereSql;
    } else if (!fr.whereSql.empty()) {
        sql += " WHERE " + fr.whereSql;
    }
    Translation t;
    t.sql = std::move(sql);
    t.params = params_;
    t.dmlVerb = "UPDATE";
    t.target = fr.def;
    return t;
}

Translation Translator::remove(const DeleteStmt& s) {
    Compiler c{*this};
    Scope scope;
    FromRewrite fr;
    bool joined = !s.from.empty();
    if (!joined) {
        fr.def = c.resolveTable(s.target, false);
        fr.alias = fr.def->name;
        scope.sources.push_back(c.sourceForTable(fr.def, fr.alias, false));
        if (s.where) fr.whereSql = c.expr(*s.where, &scope).sql;
    } else {
        fr = rewriteFrom(c, s, scope);
    }
    if (fr.def->sqliteName.empty()) throw SqlError("Ad hoc updates to system catalogs are not allowed.", 259);
    std::int64_t limit = ctx_.rowcount;
    if (s.top) limit = topCount(*s.top);
    std::string table = fr.def->qualifiedSqlite() + " AS " + quoteId(fr.alias);
    std::string sql = "DELETE FROM " + table;
    if (joined || limit > 0) {
        std::string inner = "SELECT " + quoteId(fr.alias) + ".rowid FROM " + table + (fr.fromSql.empty() ? "" : ", " + fr.fromSql) +
                            (fr.whereSql.empty() ? "" : " WHERE " + fr.whereSql) + (limit > 0 ? " LIMIT " + std::to_string(limit) : "");
        sql += " WHERE " + quoteId(fr.alias) + ".rowid IN (" + inner + ")";
    } else if (!fr.whereSql.empty()) {
        sql += " WHERE " + fr.whereSql;
    }
    Translation t;
    t.sql = std::move(sql);
    t.params = params_;
    t.target = fr.def;
    return t;
}

Translation Translator::cteUpdate(const CteUpdateStmt& s) {
    const Query& q = *s.query;
    if (q.terms.size() != 1 || !q.terms[0].block || q.terms[0].block->from.size() != 1 ||
        q.terms[0].block->from[0]->kind != TableRef::Kind::Table || !q.terms[0].block->groupBy.empty() || q.terms[0].block->distinct)
        throw SqlError("View or function '" + s.cteName + "' is not updatable because the modification affects multiple base tables.", 4405);
    const SelectBlock& block = *q.terms[0].block;
    Compiler c{*this};
    TableDefP def = c.resolveTable(block.from[0]->name, false);
    std::string alias = block.from[0]->alias.empty() ? def->name : block.from[0]->alias;
    Scope inner;
    inner.sources.push_back(c.sourceForTable(def, alias, !block.from[0]->alias.empty()));
    std::string select = "SELECT " + quoteId(alias) + ".rowid FROM " + def->qualifiedSqlite() + " AS " + quoteId(alias);
    if (block.where) select += " WHERE " + c.expr(*block.where, &inner).sql;
    if (!q.orderBy.empty()) {
        std::vector<OutColumn> none;
        select += c.orderClause(q.orderBy, none, &inner);
    }
    std::int64_t limit = ctx_.rowcount;
    if (block.top) {
        std::int64_t top = topCount(*block.top);
        limit = limit > 0 ? std::min(limit, top) : top;
    }
    if (limit > 0) {
        select += " LIMIT " + std::to_string(limit);
        if (!q.orderBy.empty()) indexColumns_.noteOrderedSearch(def, alias, block.where.get(), q.orderBy);
    }
    // The CTE exposes the table's columns (SELECT *) or a subset under their names.
    Scope outer;
    outer.sources.push_back(c.sourceForTable(def, s.cteName, true));
    std::string sql = "UPDATE " + def->qualifiedSqlite() + " AS " + quoteId(s.cteName) + " SET ";
    for (std::size_t i = 0; i < s.sets.size(); ++i) {
        if (s.sets[i].column.empty()) throw notSupported("Assigning variables in UPDATE");
        const ColumnInfo* col = def->column(s.sets[i].column.back());
        if (!col) throw SqlError("Invalid column name '" + s.sets[i].column.back() + "'.", 207);
        Typed v = c.expr(*s.sets[i].value, &outer);
        sql += (i ? ", " : "") + quoteId(col->name) + " = " + convertSql(v, col->type, true);
    }
    sql += " WHERE rowid IN (" + select + ")";
    if (s.where) sql += " AND " + c.expr(*s.where, &outer).sql;
    Translation t;
    t.sql = std::move(sql);
    t.params = params_;
    t.dmlVerb = "UPDATE";
    t.target = def;
    return t;
}

Translation Translator::scalar(const Expr& e) {
    Compiler c{*this};
    Typed v = c.expr(e, nullptr);
    Translation t;
    t.sql = "SELECT " + v.sql;
    t.columns.push_back({"", v.type});
    t.params = params_;
    t.returnsRows = true;
    return t;
}

}  // namespace tavrine::sql::embedded
