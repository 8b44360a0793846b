#pragma once
// Statement texts quote their values with the text module's quoting, under the names they use.
#include "text/SqlQuote.h"

namespace tavrine::sql {

using text::escaped;
using text::quoted;

}  // namespace tavrine::sql
