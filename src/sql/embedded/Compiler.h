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
#include "sql/embedded/Binder.h"
#include "sql/embedded/NameBinding.h"
#include "sql/embedded/Parser.h"
#include "sql/embedded/ServerErrors.h"
#include "sql/embedded/Translator.h"
#include "sql/embedded/SqlGenerator.h"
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

    // ----- searched columns -----
    IndexColumns& indexColumns() { return tr.indexColumns_; }

    // ----- expressions -----
    Typed expr(const Expr& e, Scope* s) {
        Binder binder{*this};
        const BoundP b = binder.expr(e, s);
        Typed t{generateSql(*b), b->type};
        t.collated = b->collated;
        t.nullLiteral = b->nullLiteral;
        t.notNull = b->notNull;
        return t;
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
