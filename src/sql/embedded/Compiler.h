#pragma once
// Statement translation's access to the binder and generator: expressions and queries bound,
// then written as SQLite SQL.
#include <string>
#include <vector>

#include "sql/embedded/Binder.h"
#include "sql/embedded/SqlGenerator.h"
#include "sql/embedded/Translator.h"
#include "sql/embedded/TypedSql.h"

namespace tavrine::sql::embedded {

struct Compiler {
    Translator& tr;
    Binder binder{tr};

    TableDefP resolveTable(const Name& name, bool allowMissing) { return binder.resolveTable(name, allowMissing); }
    Source sourceForTable(const TableDefP& def, const std::string& alias, bool explicitAlias) {
        return binder.sourceForTable(def, alias, explicitAlias);
    }
    IndexColumns& indexColumns() { return binder.indexColumns(); }

    Typed expr(const Expr& e, Scope* s) {
        const BoundP b = binder.expr(e, s);
        Typed t{generateSql(*b), b->type};
        t.collated = b->collated;
        t.nullLiteral = b->nullLiteral;
        t.notNull = b->notNull;
        return t;
    }

    std::string tableRef(const TableRef& r, Scope& scope) { return generateSql(binder.tableRef(r, scope)); }

    Compiled query(const Query& q, Scope* parent, bool forInto) {
        const BoundQueryP b = binder.query(q, parent, forInto);
        return {generateSql(*b), b->columns};
    }

    std::string orderClause(const std::vector<OrderItem>& items, const std::vector<OutColumn>& cols, Scope* scope) {
        return generateOrderBy(binder.orderTerms(items, cols, scope));
    }
};

}  // namespace tavrine::sql::embedded
