// The generator's data-changing statements: INSERT, UPDATE, DELETE and the updatable CTE.
#include <algorithm>

#include "sql/embedded/Conversions.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/SqlGenerator.h"

namespace tavrine::sql::embedded {

namespace {

std::string joined(const std::vector<std::string>& parts, const char* glue) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? glue : "") + parts[i];
    return out;
}

std::vector<std::string> generated(const std::vector<BoundP>& values) {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (BoundP v : values) out.push_back(generateSql(*v));
    return out;
}

// The values of one row: the inserted ones separated by commas, each default after a comma.
std::string rowSql(const std::vector<std::string>& values, std::size_t inserted) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i >= inserted ? ", " : i ? ", " : "") + values[i];
    return out;
}

// The first `inserted` values as "v AS c1, ..."
std::string aliasedSql(const std::vector<std::string>& values, std::size_t inserted) {
    std::string out;
    for (std::size_t i = 0; i < inserted; ++i) out += (i ? ", " : "") + values[i] + " AS " + outAlias(i);
    return out;
}

// A query giving the first key value that an insert of `source` (columns "c1".. in the order of
// the inserted columns) would duplicate, for the message of a primary-key violation; empty when
// the key is not among the inserted columns.
std::string duplicateProbe(const BoundInsert& s, const std::string& source) {
    const TableDef& def = *s.table;
    const auto& cols = s.columns;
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

std::string assignmentsSql(const BoundAssignments& sets) {
    std::string out;
    for (std::size_t i = 0; i < sets.size(); ++i) out += (i ? ", " : "") + quoteId(sets[i].first->name) + " = " + generateSql(*sets[i].second);
    return out;
}

// The target's SQL pieces: "table AS alias", the other FROM items and the ANDed conditions.
struct TargetSql {
    std::string table, alias, from, where;
};

TargetSql targetSql(const BoundWriteTarget& t) {
    TargetSql out;
    out.alias = quoteId(t.alias);
    out.table = t.table->qualifiedSqlite() + " AS " + out.alias;
    std::vector<std::string> from;
    for (const auto& r : t.from) from.push_back(generateSql(r));
    out.from = joined(from, ", ");
    out.where = joined(generated(t.conditions), " AND ");
    return out;
}

}  // namespace

GeneratedInsert generateSql(const BoundInsert& s) {
    const std::size_t inserted = s.columns.size();
    GeneratedInsert out;
    if (s.rows.empty() && !s.query) {
        out.sql = "INSERT INTO " + s.table->qualifiedSqlite() + " DEFAULT VALUES";
        return out;
    }
    std::string sql = "INSERT INTO " + s.table->qualifiedSqlite() + " (";
    for (std::size_t i = 0; i < inserted; ++i) sql += (i ? ", " : "") + quoteId(s.columns[i]->name);
    for (const ColumnInfo* d : s.defaulted) sql += ", " + quoteId(d->name);
    sql += ") ";
    std::string source;  // the inserted rows as a SELECT, for the duplicate-key message
    if (!s.rows.empty()) {
        sql += "VALUES ";
        for (std::size_t r = 0; r < s.rows.size(); ++r) {
            const std::vector<std::string> values = generated(s.rows[r]);
            sql += (r ? ", (" : "(") + rowSql(values, inserted) + ")";
            source += (r ? " UNION ALL SELECT " : "SELECT ") + aliasedSql(values, inserted);
        }
    } else {
        const std::vector<std::string> values = generated(s.selected);
        const std::string query = generateSql(*s.query);
        sql += "SELECT " + rowSql(values, inserted) + " FROM (" + query + ") AS \"_s\" WHERE 1";
        source = "SELECT " + aliasedSql(values, inserted) + " FROM (" + query + ") AS \"_s\"";
    }
    out.sql = std::move(sql);
    out.duplicateProbe = duplicateProbe(s, source);
    return out;
}

std::string generateSql(const BoundUpdate& s) {
    const TargetSql t = targetSql(s.target);
    std::string sql = "UPDATE " + t.table + " SET " + assignmentsSql(s.sets);
    if (!t.from.empty()) sql += " FROM " + t.from;
    if (s.target.limit > 0) {
        // Without ORDER BY the first rows are taken in the table's own order: walking an index
        // instead would write the rows in scattered order.
        std::string inner = "SELECT " + t.alias + ".rowid FROM " + t.table + (t.from.empty() ? "" : ", " + t.from) +
                            (t.where.empty() ? "" : " WHERE " + t.where) + (t.from.empty() ? " ORDER BY " + t.alias + ".rowid" : "") +
                            " LIMIT " + std::to_string(s.target.limit);
        sql += " WHERE " + t.alias + ".rowid IN (" + inner + ")";
        if (!t.where.empty()) sql += " AND " + t.where;
    } else if (!t.where.empty()) {
        sql += " WHERE " + t.where;
    }
    return sql;
}

std::string generateSql(const BoundDelete& s) {
    const TargetSql t = targetSql(s.target);
    std::string sql = "DELETE FROM " + t.table;
    if (s.target.joined || s.target.limit > 0) {
        std::string inner = "SELECT " + t.alias + ".rowid FROM " + t.table + (t.from.empty() ? "" : ", " + t.from) +
                            (t.where.empty() ? "" : " WHERE " + t.where) + (s.target.limit > 0 ? " LIMIT " + std::to_string(s.target.limit) : "");
        sql += " WHERE " + t.alias + ".rowid IN (" + inner + ")";
    } else if (!t.where.empty()) {
        sql += " WHERE " + t.where;
    }
    return sql;
}

std::string generateSql(const BoundCteUpdate& s) {
    const std::string table = s.table->qualifiedSqlite();
    std::string select = "SELECT " + quoteId(s.alias) + ".rowid FROM " + table + " AS " + quoteId(s.alias);
    if (s.innerWhere) select += " WHERE " + generateSql(*s.innerWhere);
    select += generateOrderBy(s.orderBy);
    if (s.limit > 0) select += " LIMIT " + std::to_string(s.limit);
    std::string sql = "UPDATE " + table + " AS " + quoteId(s.cteName) + " SET " + assignmentsSql(s.sets) + " WHERE rowid IN (" + select + ")";
    if (s.where) sql += " AND " + generateSql(*s.where);
    return sql;
}

}  // namespace tavrine::sql::embedded
