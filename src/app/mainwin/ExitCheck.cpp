/*
 * Counts the transactions that the start-up statements report as unprocessed and shows a
 * completion warning when there is at least one; a count of zero or less gives no warning.
 */
#include "app/mainwin/ExitCheck.h"

#include "app/mainwin/StartupStatements.h"
#include "app/shell/Titles.h"

namespace tavrine::app {

bool warnOfUnprocessedTransactions(StatementRunner& sql, forms::Dialogs& dialogs) {
    const auto unprocessed = sql.scalar(startup::unprocessedTransactions()).toInteger();
    if (unprocessed <= 0) return false;
    dialogs.info("Still the process is not completed. Kindly complete the process upto Update proceesed data using "
                 "this tool and then exit...",
                 kInfoDoneTitle);
    return true;
}

}  // namespace tavrine::app
