#include "sql/embedded/Binder.h"

#include <algorithm>

#include "sql/SqlError.h"
#include "sql/embedded/BuiltinFunctions.h"
#include "sql/embedded/Conversions.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/LiftedLiterals.h"
#include "sql/embedded/NumberLiterals.h"
#include "sql/embedded/Translator.h"
#include "sql/embedded/runtime/ExactNumeric.h"
#include "sql/embedded/runtime/FunctionNames.h"
#include "sql/embedded/runtime/ServerMessages.h"

namespace tavrine::sql::embedded {

namespace {

void requireOneColumn(const BoundQuery& q) {
    if (q.columns.size() != 1)
        throw sqlError(msg::kSubqueryOneExpression);
}

}  // namespace

BoundExpr* Binder::allocate() {
    if (usedInLastChunk_ == kChunk) {
        exprs_.push_back(std::make_unique<BoundExpr[]>(kChunk));
        usedInLastChunk_ = 0;
    }
    return &exprs_.back()[usedInLastChunk_++];
}

BoundQuery* Binder::newQuery() { return queries_.emplace_back(std::make_unique<BoundQuery>()).get(); }

BoundExpr* Binder::copy(const BoundExpr& e) {
    BoundExpr* n = allocate();
    *n = e;
    return n;
}

BoundExpr* Binder::node(BK kind, const SqlType& type, std::vector<BoundP> args) {
    BoundExpr* n = allocate();
    n->kind = kind;
    n->type = type;
    n->args = std::move(args);
    return n;
}

BoundP Binder::nullLiteral() {
    BoundExpr* n = sql("NULL", SqlType{});
    n->nullLiteral = true;
    return n;
}

BoundExpr* Binder::sql(std::string text, const SqlType& type) {
    auto n = node(BK::Sql, type);
    n->text = std::move(text);
    return n;
}

BoundExpr* Binder::convert(BoundP v, const SqlType& to, ConversionRule rule, BoundP style) {
    if (rule != ConversionRule::Text && !convertible(v->type, v->nullLiteral, to)) throw conversionNotAllowed(v->type, to);
    auto n = node(BK::Convert, to, {v});
    n->rule = rule;
    if (style) n->args.push_back(style);
    return n;
}

std::string Binder::currentDatabaseName() const { return tr_.catalog_.databaseDisplayName(tr_.ctx_.currentAttach); }

IndexColumns& Binder::indexColumns() { return tr_.indexColumns_; }

std::string Binder::param(const std::string& variable) {
    std::string v = lowerAscii(variable);
    auto& ps = tr_.params_;
    auto it = std::find(ps.begin(), ps.end(), v);
    if (it == ps.end()) {
        ps.push_back(v);
        return "?" + std::to_string(ps.size());
    }
    return "?" + std::to_string(it - ps.begin() + 1);
}

TableDefP Binder::resolveTable(const Name& name, bool allowMissing) {
    return bindTable(tr_.catalog_, tr_.ctx_.currentAttach, name, allowMissing);
}

Source Binder::sourceForTable(const TableDefP& def, const std::string& alias, bool explicitAlias) {
    const bool baseTable = def->viewSql.empty() && !def->sqliteName.empty() && !def->view;
    return embedded::sourceForTable(def, alias, explicitAlias, baseTable ? ++tr_.sources_ : 0);
}

BoundP Binder::textArg(const Expr& e, Scope* s) {
    BoundP t = expr(e, s);
    if (t->type.isText() || t->type.unknown()) return t;
    return convert(t, SqlType::varchar(30), ConversionRule::Text);
}

BoundP Binder::intArg(const Expr& e, Scope* s) {
    BoundP t = expr(e, s);
    if (t->type.isInteger() || t->type.unknown() || t->nullLiteral) return t;
    return convert(t, SqlType::integer());
}

SqlType parseTypeText(const std::string& text) {
    auto toks = tokenize(text);
    if (toks.empty() || (toks[0].kind != Tok::Ident && toks[0].kind != Tok::QuotedIdent)) throw sqlError(msg::kIncorrectSyntaxNear, text);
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

BoundP Binder::number(const Expr& e) {
    NumberLiteral literal = numberLiteral(e.text);
    BoundExpr* n = sql(std::move(literal.sql), literal.type);
    n->notNull = true;
    if (const auto* literals = tr_.ctx_.literals) {
        if (auto at = literals->find(e.offset); at != literals->end()) {
            n->text = param(literalParameter(at->second));
            tr_.lifted_.insert(at->second);
        }
    }
    return n;
}

// A number whose value decides the statement's meaning (TOP rows, a position, a length that types
// the result): a statement reading one cannot share its translation with other numbers.
const std::string& Binder::meaningNumber(const Expr& e) {
    if (const auto* literals = tr_.ctx_.literals; literals && literals->count(e.offset)) tr_.literalMeaning_ = true;
    return e.text;
}

void passOnBaseColumn(BoundExpr& to, const SourceColumn& c) {
    if (!c.baseTable) return;
    to.baseTable = c.baseTable;
    to.baseColumn = c.baseColumn;
    to.sourceId = c.sourceId;
    to.passedOn = true;
}

BoundP Binder::column(const Name& n, Scope* scope) {
    const BoundColumn bound = bindColumn(n, scope);
    const SourceColumn& c = *bound.column;
    auto t = sql(c.sql, c.type);
    t->collated = c.type.isText() || c.type.kind == TypeKind::Xml;
    t->notNull = !c.nullable;
    if (bound.source->id) {
        t->baseTable = bound.source->table;
        t->baseColumn = c.name;
        t->sourceId = bound.source->id;
    } else {
        passOnBaseColumn(*t, c);
    }
    return t;
}

BoundP Binder::stringLiteral(const Expr& e) {
    auto t = sql(text::quoted(e.text), textTypeOf(e.text, e.unicode));
    if (const auto* literals = tr_.ctx_.literals) {
        if (auto at = literals->find(e.offset); at != literals->end()) {
            t->text = param(literalParameter(at->second));
            tr_.lifted_.insert(at->second);
        }
    }
    t->notNull = true;
    return t;
}

BoundP Binder::variable(const std::string& name) {
    std::string v = lowerAscii(name);
    if (v == "@@language") return sql("'us_english'", SqlType::of(TypeKind::NVarChar, 128));
    if (v == "@@servername") return sql("'TAVRINE'", SqlType::of(TypeKind::NVarChar, 128));
    if (v == "@@version")
        return sql("('Microsoft SQL Server (embedded stand-in) ' || (SELECT value FROM main._tsql_settings WHERE name = 'productversion'))",
                   SqlType::of(TypeKind::NVarChar, 300));
    if (v == "@@error") return sql("0", SqlType::integer());
    if (v == "@@rowcount" || v == "@@identity" || v == "@@spid") return sql(param(v), SqlType::integer());
    auto* vars = tr_.ctx_.variables;
    if (!vars || !vars->count(v)) throw sqlError(msg::kUndeclaredVariable, name);
    return sql(param(v), vars->at(v));
}

BoundP Binder::function(const Expr& e, Scope* s) {
    const Builtin* b = builtin(e.text);
    if (!b) throw sqlError(msg::kUnknownFunction, e.text);
    const std::size_t argc = e.args.size();
    if (argc < b->minArgs || argc > b->maxArgs)
        throw sqlError(msg::kFunctionArgumentCount, e.text, b->minArgs);
    auto call = node(BK::Builtin, SqlType{});
    call->builtin = b;
    call->distinct = e.distinct;
    return b->resultType(*this, e, s, call);
}

BoundP Binder::cast(const Expr& e, Scope* s) {
    BoundP a = expr(*e.args[0], s);
    SqlType to = typeFromName(e.type.name, e.type.arg1, e.type.arg2, e.type.hasArg1, e.type.hasArg2);
    if (!e.type.hasArg1 && (to.kind == TypeKind::VarChar || to.kind == TypeKind::NVarChar || to.kind == TypeKind::Char || to.kind == TypeKind::NChar))
        to.length = 30;
    BoundP style = e.args.size() > 1 ? expr(*e.args[1], s) : nullptr;
    if (a->nullLiteral) return sql("NULL", to);
    return convert(a, to, ConversionRule::Cast, style);
}

BoundP Binder::caseExpr(const Expr& e, Scope* s) {
    std::size_t i = 0;
    BoundP operand = nullptr;
    if (e.hasOperand) operand = expr(*e.args[i++], s);
    std::vector<BoundP> parts;  // when, then, when, then, ..., else
    std::size_t end = e.args.size() - (e.hasElse ? 1 : 0);
    for (; i + 1 < end + 1 && i < end; i += 2) {
        parts.push_back(e.hasOperand ? compare(Op::Equal, operand, expr(*e.args[i], s)) : expr(*e.args[i], s));
        parts.push_back(expr(*e.args[i + 1], s));
    }
    parts.push_back(e.hasElse ? expr(*e.args.back(), s) : nullLiteral());
    SqlType t;
    for (std::size_t k = 1; k < parts.size(); k += 2)
        if (!parts[k]->nullLiteral) t = dominant(t, parts[k]->type);
    if (!parts.back()->nullLiteral) t = dominant(t, parts.back()->type);
    for (std::size_t k = 1; k < parts.size(); k += 2) {
        BoundP& v = parts[k];
        if (!v->nullLiteral && !v->type.unknown() && !sameStorageClass(v->type, t)) v = convert(v, t);
    }
    BoundP& last = parts.back();
    if (!last->nullLiteral && !last->type.unknown() && !sameStorageClass(last->type, t)) last = convert(last, t);
    return node(BK::Case, t, std::move(parts));
}

BoundP Binder::inExpr(const Expr& e, Scope* s) {
    BoundP a = expr(*e.args[0], s);
    if (e.query) {
        auto q = query(*e.query, s, false);
        requireOneColumn(*q);
        auto column = sql("\"_in\".\"c1\"", q->columns[0].type);
        column->collated = true;
        BoundP b = column;
        coerce(a, b);
        if (!e.negated) noteSearch(a);
        auto n = node(BK::InQuery, SqlType::of(TypeKind::Bit), {a});
        if (b != column) n->args.push_back(b);
        n->query = q;
        n->negated = e.negated;
        n->collate = a->type.isText() && !a->collated;
        return n;
    }
    std::vector<BoundP> items{a};
    SqlType t = a->type;
    for (std::size_t i = 1; i < e.args.size(); ++i) {
        items.push_back(expr(*e.args[i], s));
        if (!items.back()->nullLiteral) t = dominant(t, items.back()->type);
    }
    auto conv = [&](BoundP& v) {
        if (!v->nullLiteral && !v->type.unknown() && !sameStorageClass(v->type, t)) v = convert(v, t);
    };
    conv(items[0]);
    if (!e.negated) noteSearch(items[0]);
    for (std::size_t i = 1; i < items.size(); ++i) conv(items[i]);
    auto n = node(BK::InList, SqlType::of(TypeKind::Bit), std::move(items));
    n->negated = e.negated;
    n->collate = t.isText() && !n->args[0]->collated;
    return n;
}

BoundP Binder::xmlValue(const Expr& e, Scope* s) {
    BoundP x = expr(*e.args[0], s);
    BoundP path = expr(*e.args[1], s);
    if (e.args[2]->kind != EK::String) throw sqlError(msg::kXmlValueStringLiteral);
    SqlType to = parseTypeText(e.args[2]->text);
    auto raw = node(BK::Call, SqlType::of(TypeKind::NVarChar, -1), {x, path});
    raw->text = fn::kXmlValue;
    return convert(raw, to);
}

BoundP Binder::subquery(const Expr& e, Scope* s) {
    auto q = query(*e.query, s, false);
    requireOneColumn(*q);
    auto n = node(BK::Subquery, q->columns[0].type);
    // SQL Server refuses a scalar subquery that yields several rows (TOP 1 cannot).
    const SelectBlock* only = e.query->terms.size() == 1 ? e.query->terms[0].block.get() : nullptr;
    n->single = only && only->top && only->top->kind == EK::Number && meaningNumber(*only->top) == "1";
    n->query = q;
    return n;
}

BoundP Binder::expr(const Expr& e, Scope* s) {
    switch (e.kind) {
        case EK::Null: return nullLiteral();
        case EK::String: return stringLiteral(e);
        case EK::Number: return number(e);
        case EK::Column: return column(e.name, s);
        case EK::Star: throw sqlError(msg::kIncorrectSyntaxNear, "*");
        case EK::Variable: return variable(e.text);
        case EK::Unary: {
            BoundP a = expr(*e.args[0], s);
            if (e.op == Op::Negate && a->type.isWideDecimal()) {
                auto negated = node(BK::Call, a->type, {a});
                negated->text = fn::kXdecNeg;
                return negated;
            }
            auto n = node(BK::Prefix, e.op == Op::Not ? SqlType::of(TypeKind::Bit) : a->type, {a});
            n->text = e.op == Op::Not ? "NOT " : e.op == Op::Negate ? "-" : "~";
            return n;
        }
        case EK::Binary: return binary(e, s);
        case EK::Function: return function(e, s);
        case EK::Case: return caseExpr(e, s);
        case EK::Cast: return cast(e, s);
        case EK::In: return inExpr(e, s);
        case EK::Exists: {
            auto n = node(BK::Exists, SqlType::of(TypeKind::Bit));
            n->query = query(*e.query, s, false);
            n->negated = e.negated;
            return n;
        }
        case EK::Between: {
            BoundP a = expr(*e.args[0], s), lo = expr(*e.args[1], s), hi = expr(*e.args[2], s);
            BoundP a2 = a;
            coerce(a, lo);
            coerce(a2, hi);
            // Each bound may convert the tested value its own way (5 BETWEEN 1 AND 2.5 compares
            // 5 as a decimal with 2.5 only); the second form is then written as two comparisons.
            auto n = node(BK::Between, SqlType::of(TypeKind::Bit), {a, lo, hi});
            if (a2 != a) n->args.push_back(a2);
            n->negated = e.negated;
            n->collate = (a->type.isText() && !a->collated) || (a2->type.isText() && !a2->collated);
            return n;
        }
        case EK::Like: {
            BoundP a = textArg(*e.args[0], s);
            BoundP p = textArg(*e.args[1], s);
            auto n = node(BK::Like, SqlType::of(TypeKind::Bit), {a, p});
            if (e.args.size() > 2) n->args.push_back(expr(*e.args[2], s));
            n->negated = e.negated;
            return n;
        }
        case EK::IsNull: {
            auto n = node(BK::IsNull, SqlType::of(TypeKind::Bit), {expr(*e.args[0], s)});
            n->negated = e.negated;
            n->likelihood = nullTestLikelihood(n->args[0], e.negated);
            return n;
        }
        case EK::Subquery: return subquery(e, s);
        case EK::XmlValue: return xmlValue(e, s);
    }
    throw sqlError(msg::kIncorrectSyntax);
}

}  // namespace tavrine::sql::embedded
