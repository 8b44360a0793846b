#include "sql/embedded/Translator.h"

#include <algorithm>

#include "sql/SqlError.h"
#include "sql/embedded/Binder.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/Parser.h"
#include "sql/embedded/ServerErrors.h"
#include "sql/embedded/SqlGenerator.h"
#include "sql/embedded/Conversions.h"

namespace tavrine::sql::embedded {

std::string typeSqlLiteral(const SqlType& t) { return quoteText(t.name()); }

std::string Translator::castSql(const std::string& valueSql, const SqlType& from, const SqlType& to) {
    return convertSql(valueSql, from, valueSql == "NULL", to, false);
}

std::string Translator::assignSql(const std::string& valueSql, const SqlType& from, const SqlType& to) {
    return convertSql(valueSql, from, valueSql == "NULL", to, true);
}

namespace {

std::string sqlOf(const BoundP& v) { return generateSql(*v); }

// `v` stored into a column of type `to` (INSERT and UPDATE rules).
std::string assigned(Binder& b, BoundP v, const SqlType& to) { return generateSql(*b.convert(v, to, ConversionRule::Assign)); }

}  // namespace

// ---------------------------------------------------------------------------------------------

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
    TableDefP def = b.resolveTable(s.target, false);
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
            out += ", " + assigned(b, b.expr(*e, nullptr), d.first->type);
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
                std::string value = assigned(b, b.expr(*row[i], nullptr), cols[i]->type);
                sql += (i ? ", " : "") + value;
                source += (i ? ", " : "") + value + " AS " + outAlias(i);
            }
            sql += defaultSqls() + ")";
        }
    } else if (s.query) {
        BoundQueryP q = b.query(*s.query, nullptr, false);
        if (q->columns.size() != cols.size()) throw mismatch();
        sql += "SELECT ";
        source = "SELECT ";
        for (std::size_t i = 0; i < cols.size(); ++i) {
            std::string value = assigned(b, b.sql("\"_s\"." + outAlias(i), q->columns[i].type), cols[i]->type);
            sql += (i ? ", " : "") + value;
            source += (i ? ", " : "") + value + " AS " + outAlias(i);
        }
        const std::string querySql = generateSql(*q);
        sql += defaultSqls() + " FROM (" + querySql + ") AS \"_s\" WHERE 1";
        source += " FROM (" + querySql + ") AS \"_s\"";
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
static FromRewrite rewriteFrom(Binder& b, const TargetedWriteOf<K>& s, Scope& scope) {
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
        targetDef = b.resolveTable(s.target, true);
        if (!targetDef) {
            if (s.target.size() == 1) throw SqlError("Invalid object name '" + s.target[0] + "'.", 208);
            targetDef = b.resolveTable(s.target, false);
        }
        for (auto* it : items) {
            if (it->kind != TableRef::Kind::Table) continue;
            TableDefP d = b.resolveTable(it->name, true);
            if (d && d.get() == targetDef.get()) {
                if (target) throw SqlError("The table '" + s.target.back() + "' is ambiguous.", 8154);
                target = it;
            }
        }
    } else {
        if (target->kind != TableRef::Kind::Table) throw SqlError("Derived table '" + target->alias + "' is not updatable because it contains aggregates or a DISTINCT or GROUP BY clause.", 4418);
        targetDef = b.resolveTable(target->name, false);
    }
    if (targetDef->sqliteName.empty() && targetDef->name != "sysusers") throw SqlError("Ad hoc updates to system catalogs are not allowed.", 259);
    fr.def = targetDef;
    fr.alias = target ? (target->alias.empty() ? targetDef->name : target->alias) : targetDef->name;
    scope.sources.push_back(b.sourceForTable(targetDef, fr.alias, target && !target->alias.empty()));
    for (auto* it : items) {
        if (it == target) continue;
        fr.fromSql += (fr.fromSql.empty() ? "" : ", ") + generateSql(b.tableRef(*it, scope));
    }
    std::size_t mark = b.indexColumns().mark();
    for (const Expr* e : conds) fr.whereSql += (fr.whereSql.empty() ? "" : " AND ") + sqlOf(b.expr(*e, &scope));
    if (s.where) fr.whereSql += (fr.whereSql.empty() ? "" : " AND ") + sqlOf(b.expr(*s.where, &scope));
    b.indexColumns().onePerReference(mark);
    return fr;
}

Translation Translator::update(const UpdateStmt& s) {
    Binder b{*this};
    Scope scope;
    FromRewrite fr;
    if (s.from.empty()) {
        fr.def = b.resolveTable(s.target, false);
        fr.alias = s.target.size() == 1 ? s.target[0] : fr.def->name;
        scope.sources.push_back(b.sourceForTable(fr.def, fr.alias, false));
        if (s.where) fr.whereSql = sqlOf(b.expr(*s.where, &scope));
    } else {
        fr = rewriteFrom(b, s, scope);
    }
    if (fr.def->sqliteName.empty()) throw SqlError("Ad hoc updates to system catalogs are not allowed.", 259);
    std::string table = fr.def->qualifiedSqlite() + " AS " + quoteId(fr.alias);
    std::string sql = "UPDATE " + table + " SET ";
    for (std::size_t i = 0; i < s.sets.size(); ++i) {
        const auto& a = s.sets[i];
        if (!a.variable.empty()) throw notSupported("Assigning variables in UPDATE");
        const ColumnInfo* col = fr.def->column(a.column.back());
        if (!col) throw SqlError("Invalid column name '" + a.column.back() + "'.", 207);
        sql += (i ? ", " : "") + quoteId(col->name) + " = " + assigned(b, b.expr(*a.value, &scope), col->type);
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
    Binder b{*this};
    Scope scope;
    FromRewrite fr;
    bool joined = !s.from.empty();
    if (!joined) {
        fr.def = b.resolveTable(s.target, false);
        fr.alias = fr.def->name;
        scope.sources.push_back(b.sourceForTable(fr.def, fr.alias, false));
        if (s.where) fr.whereSql = sqlOf(b.expr(*s.where, &scope));
    } else {
        fr = rewriteFrom(b, s, scope);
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
    Binder b{*this};
    TableDefP def = b.resolveTable(block.from[0]->name, false);
    std::string alias = block.from[0]->alias.empty() ? def->name : block.from[0]->alias;
    Scope inner;
    inner.sources.push_back(b.sourceForTable(def, alias, !block.from[0]->alias.empty()));
    std::string select = "SELECT " + quoteId(alias) + ".rowid FROM " + def->qualifiedSqlite() + " AS " + quoteId(alias);
    if (block.where) select += " WHERE " + sqlOf(b.expr(*block.where, &inner));
    if (!q.orderBy.empty()) {
        select += generateOrderBy(b.orderTerms(q.orderBy, {}, &inner));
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
    outer.sources.push_back(b.sourceForTable(def, s.cteName, true));
    std::string sql = "UPDATE " + def->qualifiedSqlite() + " AS " + quoteId(s.cteName) + " SET ";
    for (std::size_t i = 0; i < s.sets.size(); ++i) {
        if (s.sets[i].column.empty()) throw notSupported("Assigning variables in UPDATE");
        const ColumnInfo* col = def->column(s.sets[i].column.back());
        if (!col) throw SqlError("Invalid column name '" + s.sets[i].column.back() + "'.", 207);
        sql += (i ? ", " : "") + quoteId(col->name) + " = " + assigned(b, b.expr(*s.sets[i].value, &outer), col->type);
    }
    sql += " WHERE rowid IN (" + select + ")";
    if (s.where) sql += " AND " + sqlOf(b.expr(*s.where, &outer));
    Translation t;
    t.sql = std::move(sql);
    t.params = params_;
    t.dmlVerb = "UPDATE";
    t.target = def;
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
