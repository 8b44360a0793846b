#pragma once
// The translator's working part: compiles queries and expressions into SQLite SQL with their
// T-SQL types, asking NameBinding for names and noting index columns as it goes.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sql/SqlError.h"
#include "sql/Value.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/LiftedLiterals.h"
#include "sql/embedded/NameBinding.h"
#include "sql/embedded/Parser.h"
#include "sql/embedded/ServerErrors.h"
#include "sql/embedded/Translator.h"
#include "sql/embedded/TypedSql.h"
#include "sql/embedded/runtime/ExactNumeric.h"

namespace tavrine::sql::embedded {

struct Compiler {
    Translator& tr;
    const SelectBlock* allowedInto = nullptr;  // the one SELECT block whose INTO is being run
    const SelectBlock* allowedAssign = nullptr;  // the one SELECT block whose SELECT @v = .. is being run

    std::string currentDatabaseName() const { return tr.catalog_.databaseDisplayName(tr.ctx_.currentAttach); }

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

    // The entry for a lower-case function name, null when there is none (BuiltinFunctions.cpp).
    static const Builtin* builtin(std::string_view name);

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

}  // namespace tavrine::sql::embedded
