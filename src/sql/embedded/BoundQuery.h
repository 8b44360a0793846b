#pragma once
// A bound query: its FROM items resolved to tables, every expression bound, its result columns
// typed. Either one SELECT block or a UNION of parts.
#include <memory>
#include <string>
#include <vector>

#include "sql/embedded/BoundExpr.h"
#include "sql/embedded/Translator.h"

namespace tavrine::sql::embedded {

struct BoundQuery;
using BoundQueryP = const BoundQuery*;  // owned by the binder that made it

// A value in a list (select items, GROUP BY, ORDER BY), compared case-insensitively when `collate`.
struct BoundTerm {
    BoundP value = nullptr;
    bool collate = false;
    int position = 0;  // ORDER BY: the select-list position, when it names one
    bool descending = false;
};

struct BoundTableRef {
    enum class Kind { Table, Derived, Join } kind = Kind::Table;
    TableDefP table;      // Table
    BoundQueryP query = nullptr;    // Derived
    std::string alias;
    std::string joinType;  // "inner", "left", "right", "full", "cross"
    std::unique_ptr<BoundTableRef> left, right;
    BoundP on = nullptr;
};

// A UNION operand with its columns brought to the union's types (over "_u"."c1", ...).
struct BoundUnionPart {
    BoundQueryP query = nullptr;
    bool nested = false;     // a parenthesised query
    bool converted = false;  // some column changes type
    std::vector<BoundTerm> columns;
};

struct BoundQuery {
    std::vector<OutColumn> columns;

    // One SELECT block.
    bool distinct = false;
    std::vector<BoundTerm> items;
    std::vector<BoundTableRef> from;
    BoundP where = nullptr;
    std::vector<BoundTerm> groupBy;
    BoundP having = nullptr;
    BoundP top = nullptr;

    // A UNION of parts (empty for a block).
    std::vector<BoundUnionPart> parts;
    std::vector<SetOp> ops;

    std::vector<BoundTerm> orderBy;
};

}  // namespace tavrine::sql::embedded
