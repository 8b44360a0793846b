#pragma once
// Statement translation: each T-SQL statement bound whole (Binder), then written as one SQLite
// statement (SqlGenerator); storage rules in docs/embedded-server.md.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "sql/embedded/Ast.h"
#include "sql/embedded/Catalog.h"
#include "sql/embedded/IndexColumns.h"
#include "sql/embedded/NullSample.h"

namespace tavrine::sql::embedded {

struct OutColumn {
    std::string name;  // empty for an unnamed expression
    SqlType type;
    bool nullable = true;  // what SELECT INTO declares
};

// One SQLite statement with the result columns it yields and the variables it binds as ?1, ?2, ...
struct Translation {
    std::string sql;
    std::vector<OutColumn> columns;
    std::vector<std::string> params;  // lower-case variable names, in ?n order
    bool returnsRows = false;
    std::string dmlVerb;     // "INSERT", "UPDATE" for NULL-violation messages
    TableDefP target;        // the table written, for error messages
    std::string duplicateProbe;  // INSERT: query giving the key value a primary-key violation is about
    std::vector<SearchedColumn> searched;  // columns worth an index, none of them a key's first column
    std::vector<OrderedSearch> ordered;    // first-n-rows statements worth a composite index
};

// What the translator needs from the session.
struct TranslationContext {
    std::string currentAttach = "main";                // current database (USE)
    std::map<std::string, SqlType>* variables = nullptr;  // declared variables by lower-case name
    std::int64_t rowcount = 0;                          // SET ROWCOUNT
    const std::map<std::size_t, int>* literals = nullptr;  // string literals to bind: offset -> index
    // How often a column of a base table is NULL, for the planner's sake; empty when unknown.
    std::function<std::optional<NullSample>(const TableDef&, const std::string& column)> nullSample;
};

class Translator {
public:
    Translator(Catalog& catalog, TranslationContext context) : catalog_(catalog), ctx_(std::move(context)) {}

    Translation select(const Query& q);
    // SELECT ... INTO: the query to run and the table to create for it (not yet stored).
    Translation selectInto(const Query& q, TableDef& newTable);
    // CREATE VIEW: the view's SELECT (literals written in it) and its columns, named by `names`
    // when given, into `view`. A view of plain columns of one table can be changed: `base` gets
    // that table and the column under each view column, and the SELECT gives the table's rowid
    // as one more column.
    struct ViewBase {
        TableDefP table;
        std::vector<std::string> columns;
    };
    Translation view(const Query& q, const std::vector<std::string>& names, TableDef& view, ViewBase& base);
    Translation insert(const InsertStmt& s);
    Translation update(const UpdateStmt& s);
    Translation remove(const DeleteStmt& s);
    Translation cteUpdate(const CteUpdateStmt& s);
    // CREATE TABLE: the new table, named, typed and keyed (not yet stored); 2714 when it exists.
    TableDef createTable(const CreateTableStmt& s);
    // ALTER TABLE: the table as it is, as it will be, and the SQL of the values that added columns
    // with a DEFAULT take in the rows already there (by lower-case column name).
    struct AlteredTable {
        TableDefP old;
        TableDef table;
        std::map<std::string, std::string> defaults;
    };
    AlteredTable alterTable(const AlterTableStmt& s);
    // A scalar expression as "SELECT expr" (SET @v = ..., IF conditions, EXEC arguments), cast to
    // `target` when given.
    Translation scalar(const Expr& e, const SqlType* target = nullptr);
    // SELECT @a = x, @b = y ...: the query with one column per assignment.
    Translation assignmentSelect(const Query& q, std::vector<std::string>& variables);

    // The table a name denotes; throws "Invalid object name" unless allowMissing.
    TableDefP table(const Name& name, bool allowMissing = false);
    // Where a new table of this name goes (database attach name, schema, table).
    TableDef newTableName(const Name& name);
    // Storage conversion of `valueSql` of type `from` into a column of type `to` (INSERT/UPDATE rules).
    // CAST rules (texts cut silently), for SET @v = ... .
    static std::string castSql(const std::string& valueSql, const SqlType& from, const SqlType& to);
    static std::string assignSql(const std::string& valueSql, const SqlType& from, const SqlType& to);

    // The columns the statements translated so far search by equality (see Translation::searched).
    std::vector<SearchedColumn> searchedColumns() const;
    const std::vector<OrderedSearch>& orderedSearches() const { return indexColumns_.ordered(); }
    // How many of the context's literals were bound as parameters (the rest were read as text).
    std::size_t liftedLiterals() const { return lifted_.size(); }
    // Whether a bound literal was also read for its value (a number counting TOP rows, ...).
    bool literalReadForMeaning() const { return literalMeaning_; }

private:
    Catalog& catalog_;
    TranslationContext ctx_;
    std::vector<std::string> params_;
    IndexColumns indexColumns_;
    std::set<int> lifted_;
    bool literalMeaning_ = false;
    int sources_ = 0;

    friend class Binder;
};

std::string typeSqlLiteral(const SqlType& t);

}  // namespace tavrine::sql::embedded
