/*
 * Builds SQL Server CREATE TABLE text from a TableDef. Each column becomes [name] [type](args)
 * with NULL or NOT NULL, optionally followed by a clustered primary key, and both endings put the
 * table ON [PRIMARY]. The column count can be cut short, as createTableAsProvisionedSql does with
 * createdColumns.
 */
#include "db/CreateTable.h"

#include <algorithm>
#include <charconv>

#include "text/AsciiCase.h"

namespace tavrine::db {

namespace {

bool isCharacterType(std::string_view name) {
    const std::string lower = text::lowerAscii(name);
    return lower == "char" || lower == "varchar" || lower == "nchar" || lower == "nvarchar";
}

}  // namespace

// The part before '(': "varchar(20)" gives "varchar"; a type without a parenthesis is returned
// whole.
std::string_view typeName(std::string_view type) { return type.substr(0, type.find('(')); }

std::string bracketedType(std::string_view type) {
    std::string text = "[";
    text.append(typeName(type)).append("]");
    // "decimal(18,2)" becomes "[decimal](18,2)".
    if (auto open = type.find('('); open != std::string_view::npos) text.append(type.substr(open));
    return text;
}

int characterLength(std::string_view type) {
    std::string_view name = typeName(type);
    // Returns 0 for non-character types and for types without a length. "nvarchar(40)" gives 40;
    // "varchar(max)" leaves from_chars without digits, so the result stays 0.
    if (!isCharacterType(name) || name.size() == type.size()) return 0;
    std::string_view digits = type.substr(name.size() + 1);
    int length = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), length);
    return length;
}

std::string columnDefinition(const ColumnDef& column) {
    std::string text = "[";
    text.append(column.name).append("] ").append(bracketedType(column.type));
    text.append(column.nullable ? " NULL" : " NOT NULL");
    return text;
}

std::string createTableSql(const TableDef& table, std::size_t columnCount, bool withKey) {
    // Clamped to the columns present, so a larger count cannot read past the vector.
    columnCount = std::min(columnCount, table.columns.size());
    std::string text = " CREATE TABLE ";
    text.append(table.database).append(".[").append(table.schema).append("].[").append(table.name).append("](");
    for (std::size_t i = 0; i < columnCount; ++i) {
        if (i > 0) text.append(", ");
        text.append(columnDefinition(table.columns[i]));
    }
    // The key clause is added only when asked for and hasKey holds. The constraint name is
    // optional, every key column is ascending, and the extra ")" closes the column list.
    if (withKey && table.hasKey()) {
        text.append(",");
        if (!table.primaryKey.empty()) text.append(" CONSTRAINT [").append(table.primaryKey).append("]");
        text.append(" PRIMARY KEY CLUSTERED (");
        for (std::size_t i = 0; i < table.keyColumns.size(); ++i) {
            text.append(i > 0 ? ", " : "     ").append("[").append(table.keyColumns[i]).append("] Asc");
        }
        text.append(" )) ON [PRIMARY]");
    } else {
        text.append(" ) ON [PRIMARY]");
    }
    return text;
}

std::string createTableSql(const TableDef& table) { return createTableSql(table, table.columns.size()); }

std::string createTableAsProvisionedSql(const TableDef& table) {
    return createTableSql(table, table.createdColumns);
}

}  // namespace tavrine::db
