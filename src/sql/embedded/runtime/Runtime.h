#pragma once
// The T-SQL runtime of the embedded server: one collation and the user functions that give the
// translated SQLite statements SQL Server's semantics. Register them on every connection right after
// opening it (a statement naming an unregistered collation or function fails to prepare).
// The same logic is available as plain C++ (to convert literals at translation time, or elsewhere):
// Collation.h, TextFunctions.h, LikePattern.h, NumericConversions.h, ExactNumeric.h,
// DateTimeParse.h, DateTimeFormat.h, DateArithmetic.h, GuidText.h, BinaryChecksum.h, XmlFragment.h.
//
// Collation
//   TSQL_CI                       case-insensitive, accent-sensitive, trailing blanks ignored,
//                                 leading blanks count
//   TSQL_GUID                     uniqueidentifier text in SQL Server's order (last six bytes first)
// Functions: each is listed with what it does, under the one name it is registered and called by,
// in FunctionNames.h.
#include <sqlite3.h>

namespace tavrine::sql::embedded::runtime {

// Registers the collations and every function of FunctionNames.h on `db`. It also switches off SQLite's
// Bloom-filter optimization on `db`, which would drop join partners equal under TSQL_CI ('abc' and
// 'ABC  '); whoever sets SQLITE_TESTCTRL_OPTIMIZATIONS later must keep that bit (0x00080000) set.
void registerRuntime(sqlite3* db);

}  // namespace tavrine::sql::embedded::runtime
