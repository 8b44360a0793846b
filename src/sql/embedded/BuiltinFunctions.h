#pragma once
// The built-in functions: one entry each, grouped like the runtime's families.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sql/embedded/Ast.h"
#include "sql/embedded/BoundExpr.h"
#include "sql/embedded/NameBinding.h"

namespace tavrine::sql::embedded {

class Binder;

enum class Family { Aggregate, Null, Text, Pattern, DateTime, Guid, Numeric, Checksum, Server };

struct Builtin {
    // Binds the call's arguments into `call->args`, with the conversions the function needs, and
    // gives `call` its result type (which may depend on the arguments' types or literal values).
    // Returns the call, or the argument itself where the function leaves it as it is.
    using ResultTypeRule = BoundP (*)(Binder& binder, const Expr& e, Scope* scope, BoundExpr* call);
    // Writes the call from its bound arguments' SQL.
    using Emitter = std::string (*)(const BoundExpr& call, const std::vector<std::string>& args);

    std::string_view name;
    Family family;
    std::size_t minArgs, maxArgs;
    ResultTypeRule resultType;
    Emitter emit;
    const char* runtime = nullptr;  // the runtime function runtimeCall writes (runtime/FunctionNames.h)
};

inline constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

// The entry for a lower-case function name, null when there is none.
const Builtin* builtin(std::string_view name);

// Whether `e` holds an aggregate or a subquery (neither may stand in an aggregate's argument or
// in GROUP BY).
bool holdsAggregateOrSubquery(const Expr& e);

}  // namespace tavrine::sql::embedded
