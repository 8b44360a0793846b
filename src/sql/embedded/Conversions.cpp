#include "sql/embedded/Conversions.h"

#include <algorithm>

#include "sql/SqlError.h"
#include "sql/embedded/Catalog.h"
#include "sql/embedded/runtime/ExactNumeric.h"
#include "text/Utf8.h"

namespace tavrine::sql::embedded {

namespace {

constexpr std::int64_t kExactUnit = 10000;  // exact numerics are stored x 10000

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

}  // namespace

std::string outAlias(std::size_t i) { return "\"c" + std::to_string(i + 1) + "\""; }

SqlType textTypeOf(const std::string& literal, bool unicode) {
    int n = static_cast<int>(std::max<std::size_t>(1, text::characterCount(literal)));
    return SqlType::of(unicode ? TypeKind::NVarChar : TypeKind::VarChar, n);
}

std::string roundScaled(const std::string& x, int scale) {
    if (scale >= 4) return x;
    std::int64_t f = 1;
    for (int i = scale; i < 4; ++i) f *= 10;
    std::string fs = std::to_string(f), hs = std::to_string(f / 2);
    return "(((" + x + ") + (CASE WHEN (" + x + ") < 0 THEN -" + hs + " ELSE " + hs + " END)) / " + fs + " * " + fs + ")";
}

std::string textOf(const std::string& sql, const SqlType& k, const std::string& style) {
    if (k.isText() || k.unknown() || k.kind == TypeKind::Xml || k.kind == TypeKind::Guid) return sql;
    if (k.isExact()) return "tsql_dec_to_text(" + sql + ", " + std::to_string(k.isMoney() ? 2 : k.scale) + ")";
    if (k.isDate()) return "tsql_datetime_to_text(" + sql + ", " + style + ")";
    return "CAST(" + sql + " AS TEXT)";
}

// The name under which an arithmetic result of type `t` is range-checked (tsql_checked); small
// integer types compute as int.
std::string checkedTypeName(const SqlType& t) {
    if (t.isInteger()) return t.kind == TypeKind::BigInt ? "bigint" : "int";
    if (t.isMoney()) return "money";
    if (t.isExact()) return "numeric";
    return "float";
}

bool convertible(const SqlType& from, bool nullLiteral, const SqlType& to) {
    if (nullLiteral || from.unknown() || to.isText()) return true;
    if (to.isInteger() || to.isExact() || to.isFloat()) return from.isNumeric() || from.isText();
    if (to.isDate()) return from.isDate() || from.isText();
    if (to.kind == TypeKind::Guid) return from.kind == TypeKind::Guid || from.isText() || from.isBinary();
    if (to.kind == TypeKind::Xml) return from.kind == TypeKind::Xml || from.isText();
    if (to.isBinary()) return from.isBinary() || from.isText();
    return false;
}

SqlError conversionNotAllowed(const SqlType& from, const SqlType& to) {
    return SqlError("Explicit conversion from data type " + from.baseName() + " to " + to.baseName() + " is not allowed.", 529);
}

// Conversion of a value to another type (CAST rules); char targets are padded, text targets cut.
std::string convertSql(const std::string& sql, const SqlType& from, bool nullLiteral, const SqlType& to, bool assign,
                       const std::string& style) {
    if (nullLiteral) return "NULL";
    if (from.unknown() && !to.isText()) {
        if (to.isExact()) return "tsql_to_dec(" + sql + ", " + std::to_string(to.exactScale()) + ", " + decimalTypeArg(to) + ")";
        if (to.isInteger()) return "tsql_to_int(" + sql + ")";
        if (to.isDate()) return "tsql_to_datetime(" + sql + (style != "0" ? ", '" + to.baseName() + "', " + style : std::string()) + ")";
        if (to.kind == TypeKind::Guid) return "tsql_to_guid(" + sql + ")";
        return sql;
    }
    if (to.isText()) {
        std::string s = textOf(sql, from, style);
        bool fits = from.isText() && from.length > 0 && to.length > 0 && from.length <= to.length;
        if (to.length > 0 && !fits) s = assign ? "tsql_fit(" + s + ", " + std::to_string(to.length) + ")"
                                               : "substr(" + s + ", 1, " + std::to_string(to.length) + ")";
        if (to.isFixedChar() && !(from.isFixedChar() && from.length == to.length))
            s = "tsql_pad(" + s + ", " + std::to_string(to.length) + ")";
        return s;
    }
    if (to.isInteger()) {
        auto narrowed = [&](const std::string& value, const SqlType& source) {
            return integerRank(source) <= integerRank(to) && to.kind != TypeKind::Bit
                       ? value
                       : "tsql_to_integer(" + value + ", '" + to.baseName() + "')";
        };
        if (from.isInteger()) return narrowed(sql, from);
        if (from.isExact()) return narrowed("tsql_dec_to_int(" + sql + ", " + (from.isMoney() ? "1" : "0") + ")", SqlType::integer());
        if (from.isFloat()) return "tsql_to_integer(" + sql + ", '" + to.baseName() + "')";
        if (from.isText()) return narrowed("tsql_to_int(" + sql + ")", SqlType::integer());
    }
    if (to.isExact()) {
        if (from.isInteger()) {
            if (from.kind != TypeKind::BigInt && wholeDigits(to) >= wholeDigits(from))
                return "(" + sql + " * " + std::to_string(kExactUnit) + ")";
            return "tsql_to_dec(" + sql + ", " + std::to_string(to.exactScale()) + ", " + decimalTypeArg(to) + ")";
        }
        if (from.isExact() && wholeDigits(to) < wholeDigits(from))
            return "tsql_dec_fit(" + sql + ", " + decimalTypeArg(to) + ", '" + (from.isMoney() ? from.baseName() : "numeric") + "')";
        if (from.isExact()) return from.exactScale() > to.exactScale() ? roundScaled(sql, to.exactScale()) : sql;
        if (from.isText() || from.isFloat())
            return "tsql_to_dec(" + sql + ", " + std::to_string(to.exactScale()) + ", " + decimalTypeArg(to) + ")";
    }
    if (to.isFloat()) {
        if (from.isExact()) return "(" + sql + " / 10000.0)";
        if (from.isNumeric()) return "CAST(" + sql + " AS REAL)";
        if (from.isText()) return "tsql_to_float(" + sql + ")";
    }
    if (to.isDate()) {
        if (from.isDate()) return sql;
        if (from.isText()) {
            // CONVERT's style also says how the text is read: 103 and 105 are day first.
            if (style != "0") return "tsql_to_datetime(" + sql + ", '" + to.baseName() + "', " + style + ")";
            return "tsql_to_datetime(" + sql + (to.kind == TypeKind::DateTime ? "" : ", '" + to.baseName() + "'") + ")";
        }
    }
    if (to.kind == TypeKind::Guid) {
        if (from.kind == TypeKind::Guid) return sql;
        if (from.isText() || from.isBinary()) return "tsql_to_guid(" + sql + ")";
    }
    if (to.kind == TypeKind::Xml) {
        if (from.kind == TypeKind::Xml) return sql;
        if (from.isText()) return "tsql_to_xml(" + sql + ")";
    }
    if (to.isBinary() && (from.isBinary() || from.isText())) return sql;
    throw conversionNotAllowed(from, to);
}

bool sameStorageClass(const SqlType& a, const SqlType& b) {
    if (a.isText() && b.isText()) return true;
    if (a.isExact() && b.isExact()) return true;
    if (a.isInteger() && b.isInteger()) return true;
    if (a.isDate() && b.isDate()) return true;
    if (a.isFloat() && b.isFloat()) return true;
    return a.kind == b.kind;
}

}  // namespace tavrine::sql::embedded
