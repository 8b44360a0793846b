#include "ui/ListDrops.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTreeWidget>
#include <vector>

namespace tavrine::ui {

namespace {

// The row index each item carries (the same role FormPanel stores it under).
constexpr int kRowIndexRole = Qt::UserRole + 1;

class RowDropFilter : public QObject {
public:
    RowDropFilter(QTreeWidget* tree, std::function<void(const std::string&, const std::vector<int>&)> drop)
        : QObject(tree), tree_(tree), drop_(std::move(drop)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDropEvent*>(event);
                if (!sourceList(drag)) return false;
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                QTreeWidget* source = sourceList(drop);
                if (!source) return false;
                std::vector<int> rows;
                for (QTreeWidgetItem* item : source->selectedItems()) rows.push_back(item->data(0, kRowIndexRole).toInt());
                // Copy, never move: Qt must not remove the dragged rows; the form decides.
                drop->setDropAction(Qt::CopyAction);
                drop->accept();
                if (!rows.empty()) drop_(source->objectName().toStdString(), rows);
                return true;
            }
            default: return QObject::eventFilter(watched, event);
        }
    }

private:
    QTreeWidget* sourceList(QDropEvent* event) const {
        auto* source = qobject_cast<QTreeWidget*>(event->source());
        if (!source || source == tree_ || source->window() != tree_->window()) return nullptr;
        return source;
    }

    QTreeWidget* tree_;
    std::function<void(const std::string&, const std::vector<int>&)> drop_;
};

}  // namespace

void allowRowDrags(QTreeWidget* tree) {
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    tree->setDefaultDropAction(Qt::CopyAction);
}

void acceptRowDrops(QTreeWidget* tree, std::function<void(const std::string&, const std::vector<int>&)> drop) {
    tree->setAcceptDrops(true);
    tree->viewport()->setAcceptDrops(true);
    tree->viewport()->installEventFilter(new RowDropFilter(tree, std::move(drop)));
}

}  // namespace tavrine::ui
