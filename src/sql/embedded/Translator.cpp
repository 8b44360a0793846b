#include "sql/embedded/Translator.h"

#include "sql/SqlError.h"
#include "sql/embedded/Binder.h"
#include "sql/embedded/Conversions.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/SqlGenerator.h"

namespace tavrine::sql::embedded {

std::string typeSqlLiteral(const SqlType& t) { return text::quoted(t.name()); }

std::string Translator::castSql(const std::string& valueSql, const SqlType& from, const SqlType& to) {
    return convertSql(valueSql, from, valueSql == "NULL", to, false);
}

std::string Translator::assignSql(const std::string& valueSql, const SqlType& from, const SqlType& to) {
    return convertSql(valueSql, from, valueSql == "NULL", to, true);
}

std::vector<SearchedColumn> Translator::searchedColumns() const { return indexColumns_.searched(); }

TableDefP Translator::table(const Name& name, bool allowMissing) {
    Binder b{*this};
    return b.resolveTable(name, allowMissing);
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
    Binder b{*this};
    BoundQueryP r = b.query(q, nullptr, false);
    Translation t;
    t.sql = generateSql(*r);
    if (ctx_.rowcount > 0) t.sql = "SELECT * FROM (" + t.sql + ") LIMIT " + std::to_string(ctx_.rowcount);
    t.columns = r->columns;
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
    Binder b{*this};
    b.allowedAssign = q.terms[0].block.get();
    BoundQueryP r = b.query(q, nullptr, false);
    Translation t;
    t.sql = generateSql(*r);
    t.columns = r->columns;
    t.returnsRows = true;
    t.params = params_;
    return t;
}

Translation Translator::selectInto(const Query& q, TableDef& newTable) {
    Binder b{*this};
    b.allowedInto = q.terms[0].block.get();
    BoundQueryP r = b.query(q, nullptr, true);
    for (std::size_t i = 0; i < r->columns.size(); ++i) {
        const auto& col = r->columns[i];
        if (col.name.empty()) throw SqlError("An object or column name is missing or empty. For SELECT INTO statements, verify each column has a name.", 1038);
        for (std::size_t k = 0; k < i; ++k)
            if (equalsNoCase(r->columns[k].name, col.name))
                throw SqlError("Column names in each table must be unique. Column name '" + col.name + "' in table '" + newTable.name + "' is specified more than once.", 2705);
        ColumnInfo ci;
        ci.name = col.name;
        ci.type = col.type.unknown() ? SqlType::integer() : col.type;
        ci.nullable = col.nullable;
        if (ci.type.isText() && ci.type.length == 0) ci.type.length = 1;
        newTable.columns.push_back(ci);
    }
    Translation t;
    t.sql = "INSERT INTO " + newTable.qualifiedSqlite() + " SELECT * FROM (" + generateSql(*r) + ")";
    if (ctx_.rowcount > 0) t.sql += " LIMIT " + std::to_string(ctx_.rowcount);
    t.params = params_;
    t.dmlVerb = "INSERT";
    return t;
}

Translation Translator::insert(const InsertStmt& s) {
    Binder b{*this};
    const BoundInsert bound = b.insert(s);
    GeneratedInsert sql = generateSql(bound);
    Translation t;
    t.sql = std::move(sql.sql);
    t.params = params_;
    t.dmlVerb = "INSERT";
    t.target = bound.table;
    t.duplicateProbe = std::move(sql.duplicateProbe);
    return t;
}

Translation Translator::update(const UpdateStmt& s) {
    Binder b{*this};
    const BoundUpdate bound = b.update(s);
    Translation t;
    t.sql = generateSql(bound);
    t.params = params_;
    t.dmlVerb = "UPDATE";
    t.target = bound.target.table;
    return t;
}

Translation Translator::remove(const DeleteStmt& s) {
    Binder b{*this};
    const BoundDelete bound = b.remove(s);
    Translation t;
    t.sql = generateSql(bound);
    t.params = params_;
    t.target = bound.target.table;
    return t;
}

Translation Translator::cteUpdate(const CteUpdateStmt& s) {
    Binder b{*this};
    const BoundCteUpdate bound = b.cteUpdate(s);
    Translation t;
    t.sql = generateSql(bound);
    t.params = params_;
    t.dmlVerb = "UPDATE";
    t.target = bound.table;
    return t;
}

Translation Translator::scalar(const Expr& e) {
    Binder b{*this};
    BoundP v = b.expr(e, nullptr);
    Translation t;
    t.sql = "SELECT " + generateSql(*v);
    t.columns.push_back({"", v->type});
    t.params = params_;
    t.returnsRows = true;
    return t;
}

}  // namespace tavrine::sql::embedded
