// The generator's queries: SELECT blocks, UNIONs, FROM items and ORDER BY.
#include "sql/embedded/Conversions.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/SqlGenerator.h"

namespace tavrine::sql::embedded {

namespace {

std::string termSql(const BoundTerm& t) { return generateSql(*t.value) + (t.collate ? " COLLATE TSQL_CI" : ""); }

std::string joinKeyword(const std::string& joinType) {
    if (joinType == "inner") return " JOIN ";
    if (joinType == "cross") return " CROSS JOIN ";
    if (joinType == "left") return " LEFT JOIN ";
    if (joinType == "right") return " RIGHT JOIN ";
    return " FULL JOIN ";
}

const char* setOperator(SetOp op) {
    switch (op) {
        case SetOp::Union: return " UNION ";
        case SetOp::UnionAll: return " UNION ALL ";
        case SetOp::Except: return " EXCEPT ";
        case SetOp::Intersect: return " INTERSECT ";
    }
    return " UNION ";
}

std::string blockSql(const BoundQuery& q) {
    std::string sql = q.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (std::size_t i = 0; i < q.items.size(); ++i) sql += (i ? ", " : "") + termSql(q.items[i]) + " AS " + outAlias(i);
    for (std::size_t i = 0; i < q.from.size(); ++i) sql += (i ? ", " : " FROM ") + generateSql(q.from[i]);
    if (q.where) sql += " WHERE " + generateSql(*q.where);
    for (std::size_t i = 0; i < q.groupBy.size(); ++i) sql += (i ? ", " : " GROUP BY ") + termSql(q.groupBy[i]);
    if (q.having) sql += " HAVING " + generateSql(*q.having);
    sql += generateOrderBy(q.orderBy);
    if (q.top) sql += " LIMIT " + generateSql(*q.top);
    return sql;
}

// SQLite takes no ORDER BY or LIMIT in a UNION operand, nor a parenthesised one: such operands,
// and those whose columns change type, are read through a subquery.
std::string unionSql(const BoundQuery& q) {
    std::string sql;
    for (std::size_t i = 0; i < q.parts.size(); ++i) {
        const BoundUnionPart& p = q.parts[i];
        std::string part = generateSql(*p.query);
        if (p.converted || p.nested || part.find(" LIMIT ") != std::string::npos || part.find(" ORDER BY ") != std::string::npos) {
            std::string wrapped = "SELECT ";
            for (std::size_t c = 0; c < p.columns.size(); ++c) wrapped += (c ? ", " : "") + termSql(p.columns[c]) + " AS " + outAlias(c);
            part = wrapped + " FROM (" + part + ") AS \"_u\"";
        }
        if (i) sql += setOperator(q.ops[i - 1]);
        sql += part;
    }
    return sql + generateOrderBy(q.orderBy);
}

}  // namespace

std::string generateSql(const BoundQuery& q) { return q.parts.empty() ? blockSql(q) : unionSql(q); }

std::string generateSql(const BoundTableRef& r) {
    switch (r.kind) {
        case BoundTableRef::Kind::Table: {
            const TableDef& def = *r.table;
            return (def.viewSql.empty() ? def.qualifiedSqlite() : "(" + def.viewSql + ")") + " AS " + quoteId(r.alias);
        }
        case BoundTableRef::Kind::Derived: return "(" + generateSql(*r.query) + ") AS " + quoteId(r.alias);
        case BoundTableRef::Kind::Join: {
            std::string sql = generateSql(*r.left) + joinKeyword(r.joinType) + generateSql(*r.right);
            if (r.on) sql += " ON " + generateSql(*r.on);
            return sql;
        }
    }
    return {};
}

std::string generateOrderBy(const std::vector<BoundTerm>& terms) {
    std::string sql;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const BoundTerm& t = terms[i];
        sql += (i ? ", " : " ORDER BY ") + (t.position ? std::to_string(t.position) : termSql(t)) + (t.descending ? " DESC" : "");
    }
    return sql;
}

}  // namespace tavrine::sql::embedded
