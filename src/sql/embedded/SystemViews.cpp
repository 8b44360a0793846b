#include "sql/embedded/SystemViews.h"

#include "sql/embedded/Lexer.h"

namespace tavrine::sql::embedded {
namespace {

SqlType sysname() { return SqlType::of(TypeKind::NVarChar, 128); }
SqlType intType() { return SqlType::integer(); }

std::shared_ptr<TableDef> view(const std::string& attach, const std::string& schema, const std::string& name, std::string sql,
                               std::vector<std::pair<std::string, SqlType>> cols) {
    auto d = std::make_shared<TableDef>();
    d->attachName = attach;
    d->schema = schema;
    d->name = name;
    d->viewSql = std::move(sql);
    for (auto& [n, t] : cols) d->columns.push_back({n, t, true, {}});
    return d;
}

}  // namespace

TableDefP systemView(Catalog& catalog, const std::string& attach, const std::string& schema, const std::string& object) {
    std::string o = lowerAscii(object);
    std::string s = quoteId(attach);
    std::string db = text::quoted(catalog.databaseDisplayName(attach)) + " COLLATE TSQL_CI";
    if (equalsNoCase(schema, "information_schema")) {
        if (o == "tables")
            return view(attach, schema, object,
                        "SELECT " + db + " AS TABLE_CATALOG, schema_name AS TABLE_SCHEMA, table_name AS TABLE_NAME,"
                        " 'BASE TABLE' COLLATE TSQL_CI AS TABLE_TYPE FROM " + s + "._tsql_columns WHERE ordinal = 1",
                        {{"TABLE_CATALOG", sysname()}, {"TABLE_SCHEMA", sysname()}, {"TABLE_NAME", sysname()},
                         {"TABLE_TYPE", SqlType::varchar(10)}});
        if (o == "columns")
            return view(attach, schema, object,
                        "SELECT " + db + " AS TABLE_CATALOG, schema_name AS TABLE_SCHEMA, table_name AS TABLE_NAME,"
                        " column_name AS COLUMN_NAME, ordinal AS ORDINAL_POSITION, default_sql COLLATE TSQL_CI AS COLUMN_DEFAULT,"
                        " (CASE nullable WHEN 1 THEN 'YES' ELSE 'NO' END) COLLATE TSQL_CI AS IS_NULLABLE,"
                        " type_name AS DATA_TYPE, length AS CHARACTER_MAXIMUM_LENGTH,"
                        " (CASE WHEN length IS NULL THEN NULL WHEN type_name IN ('nchar','nvarchar','ntext','sysname')"
                        " THEN (CASE WHEN length < 0 THEN -1 ELSE length * 2 END) ELSE length END) AS CHARACTER_OCTET_LENGTH,"
                        " precision AS NUMERIC_PRECISION, scale AS NUMERIC_SCALE FROM " + s + "._tsql_columns",
                        {{"TABLE_CATALOG", sysname()}, {"TABLE_SCHEMA", sysname()}, {"TABLE_NAME", sysname()},
                         {"COLUMN_NAME", sysname()}, {"ORDINAL_POSITION", intType()},
                         {"COLUMN_DEFAULT", SqlType::of(TypeKind::NVarChar, 4000)}, {"IS_NULLABLE", SqlType::varchar(3)},
                         {"DATA_TYPE", sysname()}, {"CHARACTER_MAXIMUM_LENGTH", intType()},
                         {"CHARACTER_OCTET_LENGTH", intType()}, {"NUMERIC_PRECISION", SqlType::of(TypeKind::TinyInt)},
                         {"NUMERIC_SCALE", intType()}});
        if (o == "table_constraints")
            return view(attach, schema, object,
                        "SELECT " + db + " AS CONSTRAINT_CATALOG, schema_name AS CONSTRAINT_SCHEMA,"
                        " constraint_name AS CONSTRAINT_NAME, " + db + " AS TABLE_CATALOG, schema_name AS TABLE_SCHEMA,"
                        " table_name AS TABLE_NAME, 'PRIMARY KEY' COLLATE TSQL_CI AS CONSTRAINT_TYPE FROM " + s +
                            "._tsql_constraints WHERE ordinal = 1",
                        {{"CONSTRAINT_CATALOG", sysname()}, {"CONSTRAINT_SCHEMA", sysname()}, {"CONSTRAINT_NAME", sysname()},
                         {"TABLE_CATALOG", sysname()}, {"TABLE_SCHEMA", sysname()}, {"TABLE_NAME", sysname()},
                         {"CONSTRAINT_TYPE", SqlType::varchar(11)}});
        if (o == "constraint_column_usage" || o == "key_column_usage")
            return view(attach, schema, object,
                        "SELECT " + db + " AS TABLE_CATALOG, schema_name AS TABLE_SCHEMA, table_name AS TABLE_NAME,"
                        " column_name AS COLUMN_NAME, " + db + " AS CONSTRAINT_CATALOG, schema_name AS CONSTRAINT_SCHEMA,"
                        " constraint_name AS CONSTRAINT_NAME, ordinal AS ORDINAL_POSITION FROM " + s + "._tsql_constraints",
                        {{"TABLE_CATALOG", sysname()}, {"TABLE_SCHEMA", sysname()}, {"TABLE_NAME", sysname()},
                         {"COLUMN_NAME", sysname()}, {"CONSTRAINT_CATALOG", sysname()}, {"CONSTRAINT_SCHEMA", sysname()},
                         {"CONSTRAINT_NAME", sysname()}, {"ORDINAL_POSITION", intType()}});
        return nullptr;
    }
    bool sysSchema = equalsNoCase(schema, "dbo") || equalsNoCase(schema, "sys");
    if (!sysSchema) return nullptr;
    if (o == "sysdatabases" || o == "databases")
        return view(attach, schema, object,
                    "SELECT name AS name, rowid AS dbid, name AS filename FROM main._tsql_databases",
                    {{"name", sysname()}, {"dbid", intType()}, {"filename", SqlType::of(TypeKind::NVarChar, 260)}});
    if (o == "syslogins" || o == "sql_logins" || o == "server_principals")
        return view(attach, schema, object,
                    "SELECT name AS name, name AS loginname, sid AS sid, default_db AS dbname, language AS language"
                    " FROM main._tsql_logins",
                    {{"name", sysname()}, {"loginname", sysname()}, {"sid", SqlType::of(TypeKind::VarBinary, 85)},
                     {"dbname", sysname()}, {"language", sysname()}});
    if (o == "sysxlogins")
        return view(attach, schema, object,
                    "SELECT name AS name, sid AS sid, password AS password, default_db AS dbname FROM main._tsql_logins",
                    {{"name", sysname()}, {"sid", SqlType::of(TypeKind::VarBinary, 85)},
                     {"password", SqlType::of(TypeKind::VarBinary, 256)}, {"dbname", sysname()}});
    if (o == "syslanguages")
        return view(attach, schema, object,
                    "SELECT 'us_english' COLLATE TSQL_CI AS name, 'English' COLLATE TSQL_CI AS alias, 0 AS langid, 1033 AS lcid",
                    {{"name", sysname()}, {"alias", sysname()}, {"langid", intType()}, {"lcid", intType()}});
    if (o == "sysmembers") {
        // Role membership with the fixed database roles' well-known ids as group ids.
        return view(attach, schema, object,
                    "SELECT u.uid AS memberuid, (CASE lower(m.role) WHEN 'db_owner' THEN 16384"
                    " WHEN 'db_accessadmin' THEN 16385 WHEN 'db_securityadmin' THEN 16386 WHEN 'db_ddladmin' THEN 16387"
                    " WHEN 'db_backupoperator' THEN 16389 WHEN 'db_datareader' THEN 16390 WHEN 'db_datawriter' THEN 16391"
                    " WHEN 'db_denydatareader' THEN 16392 WHEN 'db_denydatawriter' THEN 16393 ELSE r.uid END) AS groupuid"
                    " FROM " + s + "._tsql_role_members m JOIN " + s + "._tsql_users u ON u.name = m.member"
                    " LEFT JOIN " + s + "._tsql_users r ON r.name = m.role",
                    {{"memberuid", intType()}, {"groupuid", intType()}});
    }
    if (o == "sysusers" || o == "database_principals") {
        auto d = std::make_shared<TableDef>();
        d->attachName = attach;
        d->database = catalog.databaseDisplayName(attach);
        d->schema = schema;
        d->name = object;
        d->sqliteName = "_tsql_users";
        d->columns = {{"name", sysname(), false, {}},
                      {"sid", SqlType::of(TypeKind::VarBinary, 85), true, {}},
                      {"uid", intType(), true, {}},
                      {"login", sysname(), true, {}},
                      {"default_schema", sysname(), true, {}}};
        return d;
    }
    return nullptr;
}

}  // namespace tavrine::sql::embedded
