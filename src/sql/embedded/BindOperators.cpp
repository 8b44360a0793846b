// The binder's operators: comparisons (with the conversion of the operand of lower precedence),
// arithmetic and concatenation, and long operator chains.
#include <algorithm>

#include "sql/SqlError.h"
#include "sql/embedded/Binder.h"
#include "sql/embedded/Conversions.h"
#include "sql/embedded/DecimalTypes.h"
#include "sql/embedded/ServerErrors.h"
#include "sql/embedded/runtime/FunctionNames.h"
#include "sql/embedded/runtime/ServerMessages.h"

namespace tavrine::sql::embedded {

namespace {

// A left-deep chain of one operator family (a OR b OR c ..., a + b - c ...) is walked without
// recursion. Long AND/OR chains, sums and concatenations become balanced trees, so that chains of
// thousands of terms stay within SQLite's parser stack and expression depth.
enum class Chain { None, And, Or, Arithmetic };
constexpr std::size_t kFoldedChain = 8;  // longer chains are balanced where they can be
// A chain that cannot be balanced (mixed with *, /, &, |, ^) is written left-deep, a nesting level
// a link; SQLite refuses such depth from about a hundred links, so a longer one is refused here
// before writing it would only exhaust the stack.
constexpr std::size_t kDeepestUnbalancedChain = 256;

Chain chainFamily(Op op) {
    if (op == Op::And) return Chain::And;
    if (op == Op::Or) return Chain::Or;
    if (op >= Op::Add && op <= Op::BitXor) return Chain::Arithmetic;
    return Chain::None;
}

// The operator as SQL Server's messages name it ("Operand data type x is invalid for add operator.").
std::string_view opName(Op op) {
    switch (op) {
        case Op::Add: return "add";
        case Op::Subtract: return "subtract";
        case Op::Multiply: return "multiply";
        case Op::Divide: return "divide";
        default: return "modulo";
    }
}

bool isUnicode(const SqlType& t) { return t.kind == TypeKind::NVarChar || t.kind == TypeKind::NChar; }

// The type of a + b over texts: the sum of known lengths (at most 8000), unicode when either is.
SqlType concatenationType(const SqlType& a, const SqlType& b) {
    SqlType t = SqlType::varchar(8000);
    if (a.isText() && b.isText() && a.length > 0 && b.length > 0) t.length = std::min(8000, a.length + b.length);
    if (isUnicode(a) || isUnicode(b)) t.kind = TypeKind::NVarChar;
    return t;
}

BoundP infix(Binder& binder, std::string_view op, BoundP a, BoundP b, const SqlType& type) {
    BoundExpr* n = binder.node(BK::Infix, type, {a, b});
    n->text = op;
    return n;
}

BoundP infix(Binder& binder, Op op, BoundP a, BoundP b, const SqlType& type) { return infix(binder, opText(op), a, b, type); }

BoundP call(Binder& binder, const std::string& name, std::vector<BoundP> args, const SqlType& type) {
    BoundExpr* n = binder.node(BK::Call, type, std::move(args));
    n->text = name;
    return n;
}

// Arithmetic results are range-checked as SQL Server checks them (SQLite would widen or wrap).
BoundP checkedResult(Binder& binder, BoundP t) {
    if (t->nullLiteral || !t->type.isNumeric()) return t;
    return call(binder, fn::kChecked, {t, binder.sql("'" + checkedTypeName(t->type) + "'", SqlType::varchar(10))}, t->type);
}

bool containsGuard(const BoundExpr& e) {
    if (e.kind == BK::DivisorGuard) return true;
    for (const auto& a : e.args)
        if (a && containsGuard(*a)) return true;
    return false;
}

BoundP textOfValue(Binder& b, BoundP v) {
    if (v->type.isText() || v->type.unknown()) return v;
    return b.convert(v, SqlType::varchar(8000), ConversionRule::Text);
}

bool exactOrInteger(const SqlType& t) { return t.isExact() || t.isInteger(); }

BoundP unitOf(Binder& binder, const BoundP& v) { return binder.sql(std::to_string(v->type.unitScale()), SqlType::integer()); }

// Decimal arithmetic done exactly by the runtime, the result of type `r`; a result short enough
// for the money-scale integer is brought to it.
BoundP exactArithmetic(Binder& binder, Op op, BoundP a, BoundP b, const SqlType& r) {
    if (!exactOrInteger(a->type)) a = binder.convert(a, asDecimalType(b->type));
    if (!exactOrInteger(b->type)) b = binder.convert(b, asDecimalType(a->type));
    BoundP result = call(binder, fn::kXdecOp,
                         {binder.sql(std::to_string(wideOperationCode(op)), SqlType::integer()), a, unitOf(binder, a), b,
                          unitOf(binder, b), binder.sql(std::to_string(r.precision), SqlType::integer()),
                          binder.sql(std::to_string(r.scale), SqlType::integer())},
                         r);
    if (r.isWideDecimal()) return result;
    std::int64_t factor = 1;
    for (int i = r.scale; i < 4; ++i) factor *= 10;
    return infix(binder, "*", result, binder.sql(std::to_string(factor), SqlType::integer()), r);
}

}  // namespace

BoundP Binder::binary(const Expr& e, Scope* s) {
    if (chainFamily(e.op) != Chain::None) return chain(e, s);
    BoundP a = expr(*e.args[0], s);
    BoundP b = expr(*e.args[1], s);
    return compare(e.op, a, b, e.op == Op::Equal);
}

BoundP Binder::compare(Op op, BoundP a, BoundP b, bool search) {
    coerce(a, b);
    const bool equality = op == Op::Equal || op == Op::NotEqual;
    const bool nativeOrder = !needsExactSortKey(a->type) && !needsExactSortKey(b->type);
    if (!a->nullLiteral && !b->nullLiteral && exactOrInteger(a->type) && exactOrInteger(b->type) &&
        involvesWideDecimal(a->type, b->type) && !(sameStorageClass(a->type, b->type) && (equality || nativeOrder))) {
        // Long decimals of different scales, or ordered past 64 bits: compared exactly by the runtime.
        a = call(*this, fn::kXdecCmp, {a, unitOf(*this, a), b, unitOf(*this, b)}, SqlType::integer());
        b = sql("0", SqlType::integer());
    }
    if (search) {
        const bool join = a->kind == BK::Sql && b->kind == BK::Sql && a->baseTable && b->baseTable && a->sourceId != b->sourceId;
        noteSearch(a, join);
        noteSearch(b, join);
    }
    auto n = node(BK::Compare, SqlType::of(TypeKind::Bit), {a, b});
    n->text = opText(op);
    n->collate = a->type.isText() && b->type.isText() && !a->collated && !b->collated;
    return n;
}

// Brings two operands to a common type for comparison, converting the side of lower precedence.
void Binder::coerce(BoundP& a, BoundP& b) {
    if (a->nullLiteral || b->nullLiteral) return;
    if (a->type.unknown() || b->type.unknown()) return;
    if (sameStorageClass(a->type, b->type)) return;
    if (exactOrInteger(a->type) && exactOrInteger(b->type) && involvesWideDecimal(a->type, b->type)) {
        // Against a long decimal, an integer or exact value it holds exactly is brought to its
        // scale (Amount > 0 stays an indexable integer comparison); others compare in the runtime.
        if (a->type.isWideDecimal() && !b->type.isWideDecimal() && scalesExactly(b->type, a->type)) b = convert(b, a->type);
        else if (b->type.isWideDecimal() && !a->type.isWideDecimal() && scalesExactly(a->type, b->type)) a = convert(a, b->type);
        return;
    }
    const SqlType d = dominant(a->type, b->type);
    if (a->type.isNumeric() && b->type.isNumeric() && d.isFloat()) {
        a = convert(a, d);
        b = convert(b, d);
        return;
    }
    if (!sameStorageClass(a->type, d)) a = convert(a, d);
    if (!sameStorageClass(b->type, d)) b = convert(b, d);
}

// Reports an equality search on `v` when it is still the plain column (not converted); a column
// passed on by a derived table only when it joins a column of another table reference.
void Binder::noteSearch(const BoundP& v, bool join) {
    if (v->kind == BK::Sql && v->baseTable && (!v->passedOn || join))
        indexColumns().noteSearch(v->baseTable, v->baseColumn, v->sourceId, v->type);
}

// The share of rows `v IS [NOT] NULL` keeps, for a plain column of a large base table where a
// sample shows it small (only a base table's own reference gives its columns a base table).
std::optional<double> Binder::nullTestLikelihood(const BoundP& v, bool negated) const {
    const auto& sample = tr_.ctx_.nullSample;
    if (!sample || v->kind != BK::Sql || !v->baseTable || v->passedOn) return std::nullopt;
    const std::optional<NullSample> read = sample(*v->baseTable, v->baseColumn);
    return read ? read->likelihood(negated) : std::nullopt;
}

BoundP Binder::arithmetic(Op op, BoundP a, BoundP b) {
    if ((op == Op::Divide || op == Op::Modulo) && b->type.isNumeric() && !b->nullLiteral) {
        BoundExpr* guard = copy(*b);
        guard->kind = BK::DivisorGuard;
        guard->args = {b};
        // NULL divided by zero is NULL: the guard raises only for a dividend that is not NULL. A
        // dividend holding guards of its own is not repeated, so chains of divisions stay linear.
        if (!a->nullLiteral && !containsGuard(*a)) guard->args.push_back(a);
        guard->baseTable = nullptr;
        b = guard;
    }
    const bool aText = a->type.isText() || (a->type.unknown() && !a->nullLiteral && !b->type.isNumeric());
    const bool bText = b->type.isText() || (b->type.unknown() && !b->nullLiteral && !a->type.isNumeric());
    if (op == Op::Add && aText && bText) {
        const SqlType t = concatenationType(a->type, b->type);
        return infix(*this, "||", textOfValue(*this, a), textOfValue(*this, b), t);
    }
    if (op == Op::Add && (a->type.unknown() || b->type.unknown()) && !a->nullLiteral && !b->nullLiteral &&
        !(a->type.isNumeric() || b->type.isNumeric()))
        return call(*this, fn::kPlus, {a, b}, SqlType::varchar(8000));
    if (a->nullLiteral || b->nullLiteral) {
        BoundExpr* n = sql("NULL", a->nullLiteral ? b->type : a->type);
        n->nullLiteral = true;
        return n;
    }
    if ((a->type.isDate() || b->type.isDate()) && (op == Op::Add || op == Op::Subtract)) {
        const BoundP& d = a->type.isDate() ? a : b;
        const BoundP& n = a->type.isDate() ? b : a;
        if (!n->type.isInteger()) throw sqlError(msg::kOperandTypeClash, "datetime", n->type.baseName());
        auto shift = node(BK::DateShift, d->type, {n, d});
        shift->negated = op == Op::Subtract;
        return shift;
    }
    if (a->type.isText()) a = convert(a, b->type.unknown() ? SqlType::integer() : b->type);
    if (b->type.isText()) b = convert(b, a->type);
    if (!a->type.isNumeric() && !a->type.unknown())
        throw sqlError(msg::kOperandTypeInvalid, a->type.baseName(), opName(op));
    if (!b->type.isNumeric() && !b->type.unknown())
        throw sqlError(msg::kOperandTypeInvalid, b->type.baseName(), opName(op));
    const SqlType d = dominant(a->type, b->type);
    if (d.isFloat()) return infix(*this, op, convert(a, d), convert(b, d), d);
    if (d.kind == TypeKind::Decimal) {
        const SqlType r = decimalResultType(op, a->type, b->type);
        if (r.isWideDecimal() || involvesWideDecimal(a->type, b->type) || op == Op::Divide || op == Op::Modulo)
            return exactArithmetic(*this, op, a, b, r);
        if (op == Op::Add || op == Op::Subtract) return infix(*this, op, convert(a, r), convert(b, r), r);
        if (a->type.isInteger() || b->type.isInteger()) return infix(*this, op, a, b, r);
        return call(*this, fn::kDecMul, {a, b}, r);
    }
    if (d.isExact()) {
        if (op == Op::Add || op == Op::Subtract) return infix(*this, op, convert(a, d), convert(b, d), d);
        if (op == Op::Multiply) {
            if (a->type.isInteger() || b->type.isInteger()) return infix(*this, op, a, b, d);
            return call(*this, fn::kDecMul, {a, b}, d);
        }
        if (op == Op::Divide) {
            if (b->type.isInteger()) return infix(*this, op, a, b, d);
            return call(*this, fn::kDecDiv, {convert(a, d), b}, d);
        }
        throw sqlError(msg::kModuloTypes, a->type.baseName(), b->type.baseName());
    }
    return infix(*this, op, a, b, d.unknown() ? SqlType::integer() : d);
}

BoundP Binder::binaryArithmetic(Op op, BoundP a, BoundP b) {
    if (op == Op::BitXor) return node(BK::Xor, a->type, {a, b});
    if (op == Op::BitAnd || op == Op::BitOr) return infix(*this, op, a, b, a->type);
    return arithmetic(op, a, b);
}

BoundP Binder::chain(const Expr& e, Scope* s) {
    const Chain family = chainFamily(e.op);
    std::vector<const Expr*> links;  // the chain's operator nodes, leftmost first
    const Expr* leftmost = &e;
    while (leftmost->kind == EK::Binary && chainFamily(leftmost->op) == family) {
        links.push_back(leftmost);
        leftmost = leftmost->args[0].get();
    }
    std::reverse(links.begin(), links.end());
    const std::size_t mark = indexColumns().mark();
    std::vector<BoundP> operands{expr(*leftmost, s)};
    for (const Expr* link : links) operands.push_back(expr(*link->args[1], s));
    if (family != Chain::Arithmetic) {
        if (family == Chain::And) indexColumns().onePerReference(mark);
        auto n = node(BK::Balanced, SqlType::of(TypeKind::Bit), std::move(operands));
        n->text = family == Chain::And ? " AND " : " OR ";
        return n;
    }
    if (links.size() > kFoldedChain)
        if (auto sum = balancedSum(links, operands)) return sum;
    if (links.size() > kDeepestUnbalancedChain) throw sqlError(msg::kNestedTooDeeply);
    BoundP acc = operands[0];
    for (std::size_t i = 0; i < links.size(); ++i) {
        acc = binaryArithmetic(links[i]->op, acc, operands[i + 1]);
        if (links.size() <= kFoldedChain) acc = checkedResult(*this, acc);
    }
    return links.size() <= kFoldedChain ? acc : checkedResult(*this, acc);
}

// A long chain of + and - over numbers of one exact or integer type family, or of + over texts,
// as one balanced sum or concatenation; the range is checked on the result. Null otherwise.
BoundP Binder::balancedSum(const std::vector<const Expr*>& links, std::vector<BoundP>& operands) {
    bool texts = true, numbers = true;
    for (const auto& o : operands) {
        texts = texts && o->type.isText();
        numbers = numbers && !o->nullLiteral && (o->type.isInteger() || o->type.isExact()) && !o->type.isWideDecimal();
    }
    for (const Expr* link : links) {
        texts = texts && link->op == Op::Add;
        numbers = numbers && (link->op == Op::Add || link->op == Op::Subtract);
    }
    if (!texts && !numbers) return nullptr;
    if (texts) {
        SqlType t = operands[0]->type;
        for (std::size_t i = 1; i < operands.size(); ++i) t = concatenationType(t, operands[i]->type);
        auto n = node(BK::Balanced, t, operands);
        n->text = " || ";
        return n;
    }
    SqlType d = operands[0]->type;
    for (const auto& o : operands) d = dominant(d, o->type);
    std::vector<BoundP> terms;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        const BoundP& o = operands[i];
        BoundP term = sameStorageClass(o->type, d) && !(d.isExact() && o->type.exactScale() > d.exactScale()) ? o : convert(o, d);
        if (i > 0 && links[i - 1]->op == Op::Subtract) {
            auto negative = node(BK::Prefix, d, {term});
            negative->text = "-";
            term = negative;
        }
        terms.push_back(term);
    }
    auto n = node(BK::Balanced, d, std::move(terms));
    n->text = " + ";
    return checkedResult(*this, n);
}

}  // namespace tavrine::sql::embedded
