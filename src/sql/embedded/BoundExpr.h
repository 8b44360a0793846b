#pragma once
// A bound expression: names resolved, every node typed, implicit conversions written out as
// Convert nodes, built-ins resolved to their entry. The generator writes SQLite SQL from it alone.
#include <optional>
#include <string>
#include <vector>

#include "sql/embedded/Catalog.h"
#include "sql/embedded/SqlType.h"

namespace tavrine::sql::embedded {

struct Builtin;
struct BoundQuery;

enum class BK {
    Sql,           // written as is: literal, parameter, column, constant (`text`)
    Convert,       // args[0] converted to `type` by `rule`; args[1] the CONVERT style when given
    Prefix,        // `text` before args[0]: "NOT ", "-", "~"
    Infix,         // args[0] `text` args[1]
    Compare,       // args[0] `text` args[1], case-insensitively when `collate`
    Xor,           // args[0] ^ args[1] written with | and &
    DivisorGuard,  // args[0], raising 8134 when zero (and the dividend args[1], when given, is not NULL)
    DateShift,     // args[1] (a date) moved by args[0] days, backwards when `negated`
    Call,          // `text`(args...)
    Balanced,      // args joined by `text` as a balanced tree
    Case,          // WHEN/THEN pairs in args, then the ELSE value
    InList,        // args[0] [NOT] IN (args[1..])
    InQuery,       // args[0] [NOT] IN (query), args[1] the query's column converted, when it is
    Exists,        // [NOT] EXISTS (query)
    Between,       // args[0] [NOT] BETWEEN args[1] AND args[2]; args[3]: the value as converted for args[2]
    Like,          // args[0] [NOT] LIKE args[1] [ESCAPE args[2]]
    IsNull,        // args[0] IS [NOT] NULL
    Subquery,      // (query) as a value; `single` when it cannot yield several rows
    Builtin,       // a built-in function, written by its entry's emitter
};

enum class ConversionRule { Cast, Assign, Text };

struct BoundExpr;
using BoundP = const BoundExpr*;  // nodes are owned by the binder that made them

struct BoundExpr {
    BK kind = BK::Sql;
    SqlType type;
    std::string text;
    std::vector<BoundP> args;

    bool collated = false;     // carries TSQL_CI already (a text column)
    bool nullLiteral = false;
    bool notNull = false;      // a NOT NULL column, or ISNULL with a non-null default
    bool negated = false;
    bool collate = false;      // the comparison is written with COLLATE TSQL_CI
    bool single = false;
    bool distinct = false;     // aggregate over distinct values
    ConversionRule rule = ConversionRule::Cast;
    int option = 0;            // a built-in's form, chosen by its result type rule
    std::optional<double> likelihood;  // IS NULL: the share of rows it keeps, when a sample showed it small
    const Builtin* builtin = nullptr;
    const BoundQuery* query = nullptr;

    // A plain column of a base table: the table, the column and the table reference.
    TableDefP baseTable{};
    std::string baseColumn{};
    int sourceId = 0;
    bool passedOn = false;  // reached through a derived table
};

}  // namespace tavrine::sql::embedded
