#pragma once
// Dragging rows from one list view of a form onto another: the source list starts the drag, the
// target list's viewport takes the drop and hands it to the form as dropRows, so the window decides
// what a drop means. Qt itself never removes or adds a row; the form's refresh shows the outcome.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QTreeWidget;

namespace tavrine::ui {

// Lets `tree` start drags of its selected rows (the list control has dragRows).
void allowRowDrags(QTreeWidget* tree);

// Takes drops of rows dragged from another list view of the same form on `tree`; `drop` gets the
// source list's control name and the rows' indexes in the model.
void acceptRowDrops(QTreeWidget* tree, std::function<void(const std::string& source, const std::vector<int>& rows)> drop);

}  // namespace tavrine::ui
