#pragma once
// The binder: gives every expression its T-SQL type, binding names through NameBinding, deciding
// implicit conversions (written into the bound tree as Convert nodes), resolving built-ins to
// their entries and raising the type errors. Equality searches on plain columns go to IndexColumns.
#include <memory>
#include <string>
#include <vector>

#include "sql/embedded/Ast.h"
#include "sql/embedded/BoundExpr.h"
#include "sql/embedded/BoundQuery.h"
#include "sql/embedded/BoundStatements.h"
#include "sql/embedded/IndexColumns.h"
#include "sql/embedded/NameBinding.h"

namespace tavrine::sql::embedded {

// Marks `to` as the base table's column that the derived table's column `c` passes on, if any.
void passOnBaseColumn(BoundExpr& to, const SourceColumn& c);

class Translator;

class Binder {
public:
    explicit Binder(Translator& translator) : tr_(translator) {}

    const SelectBlock* allowedInto = nullptr;    // the one SELECT block whose INTO is being run
    const SelectBlock* allowedAssign = nullptr;  // the one SELECT block whose SELECT @v = .. is being run

    BoundP expr(const Expr& e, Scope* s);
    // A query; `forInto` when its result columns become a new table's (SELECT INTO).
    BoundQueryP query(const Query& q, Scope* parent, bool forInto);
    // A FROM item, its table references added to `scope`.
    BoundTableRef tableRef(const TableRef& r, Scope& scope);
    // ORDER BY items: positions or names in `columns`, or (with a scope) expressions.
    std::vector<BoundTerm> orderTerms(const std::vector<OrderItem>& items, const std::vector<OutColumn>& columns, Scope* scope);

    // Data-changing statements, bound whole before any SQL is written.
    BoundInsert insert(const InsertStmt& s);
    BoundUpdate update(const UpdateStmt& s);
    BoundDelete remove(const DeleteStmt& s);
    BoundCteUpdate cteUpdate(const CteUpdateStmt& s);

    // Table definitions: CREATE TABLE's columns and key into `def` (named, not yet stored),
    // ALTER TABLE's new definition, SELECT INTO's columns from its query's result columns.
    void createTable(const CreateTableStmt& s, TableDef& def);
    BoundAlterTable alterTable(const AlterTableStmt& s);
    void intoColumns(const std::vector<OutColumn>& columns, TableDef& newTable);

    // The table a name denotes (error 208 unless `allowMissing`).
    TableDefP resolveTable(const Name& name, bool allowMissing);
    // A table as a reference in scope; base tables are numbered for IndexColumns.
    Source sourceForTable(const TableDefP& def, const std::string& alias, bool explicitAlias);
    IndexColumns& indexColumns();

    // The text of a number literal read for its value at translation time (TOP rows, an ORDER BY
    // position, a length or digits that type the result).
    const std::string& meaningNumber(const Expr& e);

    // An argument read as text (other types take their text form) or as an int.
    BoundP textArg(const Expr& e, Scope* s);
    BoundP intArg(const Expr& e, Scope* s);

    // `v` as type `to` under `rule`; error 529 when no conversion exists.
    BoundExpr* convert(BoundP v, const SqlType& to, ConversionRule rule = ConversionRule::Cast, BoundP style = nullptr);
    // New nodes, alive as long as the binder.
    BoundExpr* node(BK kind, const SqlType& type, std::vector<BoundP> args = {});
    BoundExpr* sql(std::string text, const SqlType& type);
    BoundExpr* copy(const BoundExpr& e);
    std::string currentDatabaseName() const;

private:
    Translator& tr_;
    std::vector<std::unique_ptr<BoundExpr[]>> exprs_;
    std::size_t usedInLastChunk_ = kChunk;
    std::vector<std::unique_ptr<BoundQuery>> queries_;
    static constexpr std::size_t kChunk = 32;

    BoundExpr* allocate();
    BoundQuery* newQuery();
    BoundP number(const Expr& e);
    BoundP nullLiteral();

    std::string param(const std::string& variable);
    BoundQueryP block(const SelectBlock& q, Scope* parent, const std::vector<OrderItem>* orderBy, bool forInto);
    BoundQueryP unionOf(const Query& q, Scope* parent, bool forInto);
    BoundWriteTarget writeTarget(const Name& name, const std::vector<TableRefP>& from, const Expr* where, Scope& scope, bool writtenName);
    BoundWriteTarget joinedTarget(const Name& target, const std::vector<TableRefP>& from, const Expr* where, Scope& scope);
    BoundP stored(const Expr& value, Scope* scope, const ColumnInfo& column);

    BoundP column(const Name& n, Scope* scope);
    BoundP variable(const std::string& name);
    BoundP stringLiteral(const Expr& e);
    BoundP function(const Expr& e, Scope* s);
    BoundP cast(const Expr& e, Scope* s);
    BoundP caseExpr(const Expr& e, Scope* s);
    BoundP inExpr(const Expr& e, Scope* s);
    BoundP xmlValue(const Expr& e, Scope* s);
    BoundP subquery(const Expr& e, Scope* s);

    BoundP binary(const Expr& e, Scope* s);
    BoundP compare(Op op, BoundP a, BoundP b, bool search = false);
    void coerce(BoundP& a, BoundP& b);
    void noteSearch(const BoundP& v, bool join = false);
    std::optional<double> nullTestLikelihood(const BoundP& v, bool negated) const;

    BoundP chain(const Expr& e, Scope* s);
    BoundP binaryArithmetic(Op op, BoundP a, BoundP b);
    BoundP arithmetic(Op op, BoundP a, BoundP b);
    BoundP balancedSum(const std::vector<const Expr*>& links, std::vector<BoundP>& operands);
};

// The T-SQL type a type text names ("decimal(10,2)"), as XML value() takes it.
SqlType parseTypeText(const std::string& text);

}  // namespace tavrine::sql::embedded
