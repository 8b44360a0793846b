#include "ui/FormPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "app/shell/Titles.h"
#include "ui/FixedFont.h"
#include "ui/QtText.h"

namespace tavrine::ui {

using forms::Control;
using forms::ControlKind;

namespace {

// Shows the window's own password character ('*', '#') instead of the platform's bullet.
class PasswordCharacterStyle : public QProxyStyle {
public:
    explicit PasswordCharacterStyle(char ch) : ch_(ch) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return ch_;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    char ch_;
};

bool isInput(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::ComboBox || kind == ControlKind::DatePicker;
}

QDate toQDate(std::chrono::year_month_day d) {
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

std::chrono::year_month_day fromQDate(QDate d) {
    return std::chrono::year{d.year()} / std::chrono::month{static_cast<unsigned>(d.month())} /
           std::chrono::day{static_cast<unsigned>(d.day())};
}

constexpr int kRowIndexRole = Qt::UserRole + 1;

std::size_t longestLine(const std::string& text) {
    std::size_t longest = 0, start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

// Wide enough for `length` characters of its font (the fixed font), 40 when unlimited, at most 60.
void sizeForLength(QLineEdit* edit, std::size_t length) {
    const int characters = length == 0 ? 40 : static_cast<int>(std::min<std::size_t>(length, 60));
    QFontMetrics metrics(edit->font());
    edit->setMinimumWidth(metrics.horizontalAdvance(QString(characters, QLatin1Char('W'))) + 16);
}

// The model's text in the box. When the model only reworked what was typed (upper-cased it,
// cut it), the cursor stays where the person left it instead of jumping to the end.
void setTextKeepingCursor(QLineEdit* edit, const QString& text) {
    if (edit->text() == text) return;
    const int cursor = edit->cursorPosition();
    const bool sameLength = edit->text().size() == text.size();
    edit->setText(text);
    if (edit->hasFocus() || sameLength) edit->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

}  // namespace

FormPanel::FormPanel(forms::Form& form, QWidget* parent) : QWidget(parent), form_(form) {
    for (const auto& c : form_.controls()) widgets_[c->name] = create(*c);
    auto* grid = new QGridLayout(this);
    layOut(grid, {});
    for (const auto& c : form_.controls()) {
        if (c->kind != ControlKind::Frame) continue;
        auto* frameGrid = new QGridLayout(widgets_[c->name]);
        layOut(frameGrid, c->name);
    }
    QWidget* previous = nullptr;
    for (const auto& c : form_.controls()) {
        QWidget* w = widgets_[c->name];
        if (!c->takesFocus()) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // The keyboard focus shows plainly on buttons and lists, as it does in text boxes.
    setStyleSheet(QStringLiteral("QPushButton:focus { border: 2px solid palette(highlight); border-radius: 3px;"
                                 " background: palette(button); }"
                                 " QTreeWidget:focus { border: 2px solid palette(highlight); }"));
    for (const auto& c : form_.controls()) connectEvents(*c, widgets_[c->name]);
    observer_ = form_.observe([this] { refresh(); });
    refresh();
}

FormPanel::~FormPanel() {
    form_.unobserve(observer_);
    if (busyShown_) QApplication::restoreOverrideCursor();
}

QWidget* FormPanel::widgetFor(const std::string& name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

QWidget* FormPanel::create(const Control& c) {
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(this);
            if (longestLine(c.caption) > 60) {
                // A long instruction wraps, but never narrower than a readable line.
                label->setWordWrap(true);
                label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 60);
            }
            w = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* edit = new QLineEdit(this);
            edit->setFont(fixedFont());
            sizeForLength(edit, c.maxLength);
            if (c.passwordChar) {
                auto* style = new PasswordCharacterStyle(c.passwordChar);
                style->setParent(edit);
                edit->setStyle(style);
            }
            w = edit;
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(this);
            combo->setEditable(c.editable);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setMinimumContentsLength(20);
            w = combo;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(this);
            button->setAutoDefault(false);
            if (c.caption.empty()) button->setToolTip(toQ(c.name));
            w = button;
            break;
        }
        case ControlKind::OptionButton: w = new QRadioButton(this); break;
        case ControlKind::CheckBox: w = new QCheckBox(this); break;
        case ControlKind::Frame: w = new QGroupBox(this); break;
        case ControlKind::DatePicker: {
            auto* date = new QDateEdit(this);
            date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            date->setCalendarPopup(true);
            date->setMinimumDate(QDate(1753, 1, 1));
            w = date;
            break;
        }
        case ControlKind::ListView: {
            auto* tree = new QTreeWidget(this);
            tree->setRootIsDecorated(false);
            tree->setUniformRowHeights(true);
            tree->setAllColumnsShowFocus(true);
            // Rows show in the window's order until a heading is clicked; a window with its own
            // column handler does its sorting itself.
            tree->header()->setSortIndicator(-1, Qt::AscendingOrder);
            tree->setSortingEnabled(!c.onColumnClick);
            tree->setMinimumHeight(160);
            w = tree;
            break;
        }
        case ControlKind::TextViewer: {
            auto* viewer = new QPlainTextEdit(this);
            viewer->setReadOnly(true);
            viewer->setLineWrapMode(QPlainTextEdit::NoWrap);
            viewer->setFont(fixedFont());
            // Room for a report line of 100 characters and 30 lines before scrolling.
            QFontMetrics metrics(viewer->font());
            viewer->setMinimumSize(metrics.horizontalAdvance(QString(100, QLatin1Char('0'))) + 30,
                                   metrics.lineSpacing() * 30);
            w = viewer;
            break;
        }
        case ControlKind::Picture: {
            auto* picture = new QLabel(this);
            QPixmap image(toQ(c.caption));
            if (!image.isNull()) picture->setPixmap(image);
            w = picture;
            break;
        }
    }
    w->setObjectName(toQ(c.name));
    if (c.kind == ControlKind::Label) {
        // A status line that appears or disappears does not make the window jump.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    if (c.kind == ControlKind::Button) w->setMinimumWidth(std::max(w->minimumSizeHint().width(), 80));
    if (!c.background.empty())
        w->setStyleSheet(QStringLiteral("background: %1;").arg(toQ(c.background)));
    return w;
}

// Controls with a row go where they say; the others follow in tab order: a label and the input
// after it share a row, lists, frames and lone labels take a whole row, buttons line up at the bottom.
void FormPanel::layOut(QGridLayout* grid, const std::string& parent) {
    std::vector<const Control*> children;
    int nextRow = 0;
    for (const auto& c : form_.controls()) {
        if (c->place.parent != parent) continue;
        children.push_back(c.get());
        if (c->place.row >= 0) nextRow = std::max(nextRow, c->place.row + c->place.rowSpan);
    }
    QHBoxLayout* buttons = nullptr;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Control& c = *children[i];
        QWidget* w = widgets_[c.name];
        if (c.place.row >= 0) {
            // A placed button keeps its own width instead of filling a stretching column.
            const Qt::Alignment align = c.kind == ControlKind::Button ? Qt::AlignRight : Qt::Alignment();
            grid->addWidget(w, c.place.row, c.place.column, c.place.rowSpan, c.place.columnSpan, align);
            continue;
        }
        if (c.kind == ControlKind::Picture) {
            if (!static_cast<QLabel*>(w)->pixmap().isNull()) grid->addWidget(w, nextRow++, 0, 1, 2);
            continue;
        }
        if (c.kind == ControlKind::Button) {
            if (!buttons) buttons = new QHBoxLayout;
            buttons->addWidget(w);
            continue;
        }
        const Control* next = i + 1 < children.size() ? children[i + 1] : nullptr;
        if (c.kind == ControlKind::Label && next && next->place.row < 0 && isInput(next->kind)) {
            grid->addWidget(w, nextRow, 0);
            grid->addWidget(widgets_[next->name], nextRow++, 1);
            ++i;
            continue;
        }
        if (isInput(c.kind)) {
            grid->addWidget(w, nextRow++, 1);
            continue;
        }
        grid->addWidget(w, nextRow++, 0, 1, 2);
    }
    grid->setColumnStretch(1, 1);  // inputs take the width, labels keep theirs
    if (parent.empty()) {
        // The window's own busy line: left of the buttons, or a row of its own.
        busyLine_ = new QLabel(toQ(kBusyText), this);
        busyLine_->setObjectName(QStringLiteral("busyLine"));
        QSizePolicy policy = busyLine_->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        busyLine_->setSizePolicy(policy);
        busyLine_->hide();
        if (!buttons) grid->addWidget(busyLine_, nextRow++, 0, 1, std::max(2, grid->columnCount()));
    }
    if (buttons) {
        buttons->insertStretch(0);
        if (parent.empty()) buttons->insertWidget(0, busyLine_);
        grid->addLayout(buttons, nextRow, 0, 1, std::max(2, grid->columnCount()));
    }
}

void FormPanel::watch(QObject* object, const std::string& name) {
    watched_[object] = name;
    object->installEventFilter(this);
}

void FormPanel::connectEvents(const Control& c, QWidget* w) {
    const std::string name = c.name;
    if (c.takesFocus()) {
        watch(w, name);
        for (auto* inner : w->findChildren<QLineEdit*>()) watch(inner, name);
    }
    switch (c.kind) {
        case ControlKind::TextBox:
            connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this, [this, name](const QString& text) {
                forward([&] { form_.edit(name, fromQ(text)); });
            });
            break;
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(w);
            connect(combo, &QComboBox::activated, this, [this, name](int index) {
                if (!refreshing_) forward([&] { form_.select(name, index); });
            });
            if (combo->lineEdit())
                connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, name](const QString& text) {
                    forward([&] { form_.edit(name, fromQ(text)); });
                });
            break;
        }
        case ControlKind::Button:
            connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this,
                    [this, name] { forward([&] { form_.click(name); }); });
            break;
        case ControlKind::OptionButton:
            connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this,
                    [this, name] { forward([&] { form_.click(name); }); });
            break;
        case ControlKind::CheckBox:
            connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this,
                    [this, name](bool checked) { forward([&] { form_.check(name, checked); }); });
            break;
        case ControlKind::DatePicker:
            connect(static_cast<QDateEdit*>(w), &QDateEdit::dateChanged, this, [this, name](QDate date) {
                if (!refreshing_ && date.isValid()) forward([&] { form_.setDate(name, fromQDate(date)); });
            });
            break;
        case ControlKind::ListView: {
            auto* tree = static_cast<QTreeWidget*>(w);
            connect(tree, &QTreeWidget::itemChanged, this, [this, name](QTreeWidgetItem* item, int column) {
                if (refreshing_ || column != 0) return;
                int row = item->data(0, kRowIndexRole).toInt();
                bool checked = item->checkState(0) == Qt::Checked;
                forward([&] { form_.checkRow(name, row, checked); });
            });
            connect(tree, &QTreeWidget::currentItemChanged, this, [this, name](QTreeWidgetItem* item) {
                if (refreshing_ || !item) return;
                int row = item->data(0, kRowIndexRole).toInt();
                forward([&] { form_.selectRow(name, row); });
            });
            if (c.onColumnClick) {
                tree->header()->setSectionsClickable(true);
                connect(tree->header(), &QHeaderView::sectionClicked, this,
                        [this, name](int column) { forward([&] { form_.clickColumn(name, column); }); });
            }
            break;
        }
        default: break;
    }
}

bool FormPanel::eventFilter(QObject* watched, QEvent* event) {
    auto it = watched_.find(watched);
    if (it == watched_.end() || refreshing_) return QWidget::eventFilter(watched, event);
    const std::string name = it->second;
    const Control& c = form_.control(name);
    if (event->type() == QEvent::FocusIn) {
        forward([&] { form_.setFocus(name); });
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (c.kind == ControlKind::ComboBox) {
                if (auto* popup = static_cast<QComboBox*>(widgets_[name])->view(); popup && popup->isVisible())
                    return false;
            }
            forward([&] { form_.pressEnter(name); });
            return true;
        }
        const QString text = key->text();
        if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7f &&
            (c.kind == ControlKind::TextBox || c.kind == ControlKind::ComboBox)) {
            const bool upper = c.upperCase || form_.upperCaseTyping;
            if (upper && text[0].isLower()) {
                // Let the widget insert the upper-case letter where the cursor is.
                QKeyEvent upperKey(QEvent::KeyPress, key->key(), key->modifiers(), text.toUpper(),
                                   key->isAutoRepeat(), static_cast<quint16>(key->count()));
                QCoreApplication::sendEvent(watched, &upperKey);
                return true;
            }
            forward([&] { form_.keyPress(name, static_cast<char>(text[0].unicode())); });
            if (!form_.usable(form_.control(name))) return true;  // the window refused further typing
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormPanel::forward(const std::function<void()>& operation) {
    ++forwarding_;
    try {
        operation();
    } catch (const std::exception& e) {
        form_.dialogs().critical(e.what(), app::kUtilityTitle);
        refresh();
    }
    --forwarding_;
}

void FormPanel::refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    for (const auto& c : form_.controls()) refreshControl(*c, widgets_[c->name]);
    if (!form_.focus().empty()) {
        QWidget* focused = widgetFor(form_.focus());
        if (focused && !focused->hasFocus() && focused->isEnabled()) focused->setFocus(Qt::OtherFocusReason);
    }
    refreshBusy();
    refreshing_ = false;
    emit formChanged();
    // A handler that asked for a refresh mid-way wants its "please wait" line seen now; during a
    // long (busy) run the window is also kept drawn, while clicks and keys wait until it ends.
    if (forwarding_ > 0 && isVisible()) {
        window()->repaint();
        if (form_.busy()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// Busy work shows the hourglass, and a "please wait" line unless the window shows its own.
void FormPanel::refreshBusy() {
    bool ownLine = false;
    for (const auto& c : form_.controls())
        if (c->kind == ControlKind::Label && c->visible &&
            toQ(c->caption).contains(QStringLiteral("wait"), Qt::CaseInsensitive))
            ownLine = true;
    if (busyLine_) busyLine_->setVisible(form_.busy() && !ownLine);
    if (form_.busy() == busyShown_) return;
    busyShown_ = form_.busy();
    if (busyShown_) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void FormPanel::refreshControl(const Control& c, QWidget* w) {
    w->setEnabled(c.enabled);
    const bool pictureWithoutImage = c.kind == ControlKind::Picture && static_cast<QLabel*>(w)->pixmap().isNull();
    w->setHidden(!c.visible || pictureWithoutImage);
    switch (c.kind) {
        case ControlKind::Label: static_cast<QLabel*>(w)->setText(withoutMnemonic(c.caption)); break;
        case ControlKind::TextBox: {
            // Setting the maximum length or the echo mode rewrites the text and moves the cursor
            // to the end, so each is set only when it changes.
            auto* edit = static_cast<QLineEdit*>(w);
            const auto echo = c.passwordChar ? QLineEdit::Password : QLineEdit::Normal;
            if (edit->echoMode() != echo) edit->setEchoMode(echo);
            const int maxLength = c.maxLength > 0 ? static_cast<int>(c.maxLength) : 32767;
            if (edit->maxLength() != maxLength) {
                edit->setMaxLength(maxLength);
                sizeForLength(edit, c.maxLength);
            }
            setTextKeepingCursor(edit, toQ(c.text));
            break;
        }
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(w);
            QStringList items;
            for (const auto& item : c.items) items << toQ(item);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
            }
            if (combo->currentIndex() != c.selected) combo->setCurrentIndex(c.selected);
            if (combo->isEditable() && combo->currentText() != toQ(c.text)) {
                if (combo->lineEdit()) setTextKeepingCursor(combo->lineEdit(), toQ(c.text));
                else combo->setEditText(toQ(c.text));
            }
            break;
        }
        case ControlKind::Button: static_cast<QPushButton*>(w)->setText(toQ(c.caption)); break;
        case ControlKind::OptionButton:
        case ControlKind::CheckBox: {
            auto* button = static_cast<QAbstractButton*>(w);
            button->setText(toQ(c.caption));
            button->setChecked(c.checked);
            break;
        }
        case ControlKind::Frame: static_cast<QGroupBox*>(w)->setTitle(withoutMnemonic(c.caption)); break;
        case ControlKind::DatePicker:
            if (c.date) static_cast<QDateEdit*>(w)->setDate(toQDate(*c.date));
            break;
        case ControlKind::ListView: refreshList(c, static_cast<QTreeWidget*>(w)); break;
        case ControlKind::TextViewer: {
            auto* viewer = static_cast<QPlainTextEdit*>(w);
            if (viewer->toPlainText() != toQ(c.text)) viewer->setPlainText(toQ(c.text));
            break;
        }
        case ControlKind::Picture: break;
    }
}

void FormPanel::refreshList(const Control& c, QTreeWidget* tree) {
    QStringList headings;
    for (const auto& column : c.columns) headings << toQ(column.heading);
    if (headings.isEmpty()) headings << QString();
    if (tree->columnCount() != headings.size() || tree->headerItem()->text(0) != headings[0]) {
        tree->setHeaderLabels(headings);
        for (int i = 0; i < static_cast<int>(c.columns.size()); ++i)
            if (c.columns[static_cast<std::size_t>(i)].width > 0)
                tree->setColumnWidth(i, tree->fontMetrics().averageCharWidth() *
                                            c.columns[static_cast<std::size_t>(i)].width);
    }
    auto& shown = shownRows_[c.name];
    bool sameRows = shown.size() == c.rows.size();
    for (std::size_t i = 0; sameRows && i < shown.size(); ++i)
        sameRows = shown[i].cells == c.rows[i].cells && shown[i].key == c.rows[i].key;
    if (!sameRows) {
        const bool sorting = tree->isSortingEnabled();
        tree->setSortingEnabled(false);
        tree->clear();
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            auto* item = new QTreeWidgetItem(tree);
            const auto& cells = c.rows[i].cells;
            for (std::size_t col = 0; col < cells.size(); ++col) item->setText(static_cast<int>(col), toQ(cells[col]));
            item->setData(0, kRowIndexRole, static_cast<int>(i));
        }
        tree->setSortingEnabled(sorting);
        for (int i = 0; i < tree->columnCount(); ++i)
            if (i >= static_cast<int>(c.columns.size()) || c.columns[static_cast<std::size_t>(i)].width == 0)
                tree->resizeColumnToContents(i);
    }
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        const auto& row = c.rows[static_cast<std::size_t>(item->data(0, kRowIndexRole).toInt())];
        if (c.checkBoxes) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
        } else {
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
        if (item->data(0, kRowIndexRole).toInt() == c.selectedRow && tree->currentItem() != item)
            tree->setCurrentItem(item);
    }
    shown = c.rows;
}

}  // namespace tavrine::ui
