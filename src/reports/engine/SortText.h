#pragma once
// Sorting the rows of a list view on one column, as text, as numbers or as dates.
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/Control.h"
#include "forms/Dialogs.h"

namespace tavrine::reports {

enum class SortOrder { Ascending, Descending };
// The kinds are numbered as callers pass them: 0 text, 1 number, 2 date.
enum class SortKind { Text = 0, Number = 1, Date = 2 };

// Why a sort could not be done, with the error number and description the message shows.
class SortError : public std::runtime_error {
public:
    SortError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// Sorts `rows` on `column` (1 is the row's own text, 2 onward its sub-items), keeping rows that
// compare equal in their order. Text ignores letter case; numbers count an empty cell as 0; dates
// are dd/mm/yyyy, optionally followed by a time, and an empty cell comes first. Throws SortError
// for a column that does not exist or a cell that is not a number or a date.
void sortRows(std::vector<forms::ListRow>& rows, int column, SortOrder order, SortKind kind);

// Sorts the rows of a list view; the selected row stays selected. On any error it shows
// "ERROR IN SORT ROUTINE:" + CRLF + the error number + a tab + the description and returns false.
bool SortText(forms::Control& list, int column, SortOrder order, SortKind kind, forms::Dialogs& dialogs);

}  // namespace tavrine::reports
