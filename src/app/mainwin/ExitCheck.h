#pragma once
// The main window's Exit: a warning while processed lines are still waiting for the
// processed-data update. The program ends afterwards in every case.
#include "app/shell/StatementRunner.h"
#include "forms/Dialogs.h"

namespace tavrine::app {

// True when it warned.
bool warnOfUnprocessedTransactions(StatementRunner& sql, forms::Dialogs& dialogs);

}  // namespace tavrine::app
