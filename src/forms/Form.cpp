#include "forms/Form.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "text/AsciiCase.h"

namespace tavrine::forms {

namespace {

void fire(const std::function<void()>& handler) {
    if (handler) handler();
}

}  // namespace

Form::Form(std::string name, std::string caption_, Dialogs& dialogs)
    : caption(std::move(caption_)), name_(std::move(name)), dialogs_(dialogs) {}

Form::Operation::Operation(Form& f) : form(f) { ++form.depth_; }

Form::Operation::~Operation() {
    if (--form.depth_ == 0) form.refresh();
}

Control& Form::add(Control control) {
    if (has(control.name)) throw std::logic_error("control '" + control.name + "' added twice to " + name_);
    controls_.push_back(std::make_unique<Control>(std::move(control)));
    return *controls_.back();
}

bool Form::has(const std::string& name) const {
    return std::any_of(controls_.begin(), controls_.end(), [&](const auto& c) { return c->name == name; });
}

Control& Form::control(const std::string& name) {
    return const_cast<Control&>(static_cast<const Form&>(*this).control(name));
}

const Control& Form::control(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->name == name) return *c;
    throw std::out_of_range("window " + name_ + " has no control '" + name + "'");
}

bool Form::usable(const Control& c) const {
    if (!c.enabled || !c.visible) return false;
    if (c.place.parent.empty() || !has(c.place.parent)) return true;
    return usable(control(c.place.parent));
}

// Runs one operation; observers hear about it once the outermost operation has finished,
// also when a handler throws.
template <class F>
bool Form::act(const std::string& name, F&& action) {
    Control& c = control(name);
    if (!usable(c)) return false;
    Operation operation{*this};
    return action(c);
}

void Form::load() {
    Operation operation{*this};
    fire(onLoad);
    if (!closed_) fire(onActivate);
}

void Form::activate() {
    fire(onActivate);
    if (depth_ == 0) refresh();
}

void Form::close() {
    if (unloaded_) return;
    unloaded_ = true;
    fire(onUnload);
    closed_ = true;
    if (depth_ == 0) refresh();
}

void Form::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    refresh();
}

void Form::setFocus(const std::string& name) {
    Control& next = control(name);
    if (focus_ == name || !usable(next) || !next.takesFocus()) return;
    std::string previous = std::exchange(focus_, name);
    Operation operation{*this};
    if (!previous.empty() && has(previous)) fire(control(previous).onFocusOut);
    fire(next.onFocusIn);
}

void Form::focusNext() {
    if (controls_.empty()) return;
    std::size_t start = 0;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i]->name == focus_) start = i + 1;
    for (std::size_t step = 0; step < controls_.size(); ++step) {
        const Control& c = *controls_[(start + step) % controls_.size()];
        if (c.takesFocus() && usable(c) && c.name != focus_) {
            setFocus(c.name);
            return;
        }
    }
}

std::string Form::applyTyping(const Control& c, std::string text) const {
    if (c.upperCase || upperCaseTyping) text = text::upperAscii(text);
    if (c.maxLength > 0 && text.size() > c.maxLength) text.resize(c.maxLength);
    return text;
}

void Form::setTextFromPerson(Control& c, std::string text) {
    text = applyTyping(c, std::move(text));
    if (text == c.text) return;
    c.text = std::move(text);
    if (c.kind == ControlKind::ComboBox) {
        auto it = std::find(c.items.begin(), c.items.end(), c.text);
        c.selected = it == c.items.end() ? -1 : static_cast<int>(it - c.items.begin());
    }
    fire(c.onChange);
}

static bool editable(const Control& c) {
    return c.kind == ControlKind::TextBox || (c.kind == ControlKind::ComboBox && c.editable);
}

bool Form::click(const std::string& name) {
    return act(name, [&](Control& c) {
        if (c.takesFocus()) setFocus(name);
        if (c.kind == ControlKind::CheckBox) c.checked = !c.checked;
        if (c.kind == ControlKind::OptionButton) {
            for (auto& other : controls_)
                if (other->kind == ControlKind::OptionButton && other->place.parent == c.place.parent)
                    other->checked = false;
            c.checked = true;
        }
        fire(c.onClick);
        return true;
    });
}

bool Form::keyPress(const std::string& name, char ch) {
    return act(name, [&](Control& c) {
        if (c.onKeyPress) c.onKeyPress((c.upperCase || upperCaseTyping) ? text::upperAsciiChar(ch) : ch);
        return true;
    });
}

bool Form::type(const std::string& name, const std::string& keys) {
    return act(name, [&](Control& c) {
        if (!editable(c)) return false;
        setFocus(name);
        for (char ch : keys) {
            if (!usable(c)) return false;
            if (ch == '\r' || ch == '\n') {
                pressEnter(name);
                continue;
            }
            keyPress(name, ch);
            setTextFromPerson(c, c.text + ch);
        }
        return true;
    });
}

bool Form::edit(const std::string& name, const std::string& wholeText) {
    return act(name, [&](Control& c) {
        if (!editable(c)) return false;
        setTextFromPerson(c, wholeText);
        return true;
    });
}

bool Form::pressEnter(const std::string& name) {
    if (control(name).kind == ControlKind::Button) return click(name);  // Enter presses a button
    return act(name, [&](Control& c) {
        setFocus(name);
        fire(c.onEnter);
        if (enterMovesFocus || c.enterMovesFocus) focusNext();
        return true;
    });
}

bool Form::select(const std::string& name, int index) {
    return act(name, [&](Control& c) {
        if (c.kind != ControlKind::ComboBox || index < -1 || index >= static_cast<int>(c.items.size()))
            return false;
        setFocus(name);
        c.selected = index;
        c.text = index < 0 ? std::string() : c.items[static_cast<std::size_t>(index)];
        fire(c.onClick);
        fire(c.onChange);
        return true;
    });
}

bool Form::select(const std::string& name, const std::string& itemText) {
    const Control& c = control(name);
    auto it = std::find(c.items.begin(), c.items.end(), itemText);
    if (it == c.items.end()) return false;
    return select(name, static_cast<int>(it - c.items.begin()));
}

bool Form::check(const std::string& name, bool checked) {
    return act(name, [&](Control& c) {
        if (c.kind != ControlKind::CheckBox && c.kind != ControlKind::OptionButton) return false;
        if (c.checked == checked) return true;
        if (c.kind == ControlKind::OptionButton && !checked) {
            c.checked = false;
            return true;
        }
        return click(name);
    });
}

bool Form::setDate(const std::string& name, std::chrono::year_month_day date) {
    return act(name, [&](Control& c) {
        if (c.kind != ControlKind::DatePicker || !date.ok()) return false;
        setFocus(name);
        if (c.date == date) return true;
        c.date = date;
        fire(c.onChange);
        return true;
    });
}

bool Form::checkRow(const std::string& name, int row, bool checked) {
    return act(name, [&](Control& c) {
        if (c.kind != ControlKind::ListView || !c.checkBoxes || row < 0 || row >= static_cast<int>(c.rows.size()))
            return false;
        auto& r = c.rows[static_cast<std::size_t>(row)];
        if (r.checked == checked) return true;
        r.checked = checked;
        if (c.onItemCheck) c.onItemCheck(row);
        return true;
    });
}

bool Form::selectRow(const std::string& name, int row) {
    return act(name, [&](Control& c) {
        if (c.kind != ControlKind::ListView || row < -1 || row >= static_cast<int>(c.rows.size())) return false;
        setFocus(name);
        c.selectedRow = row;
        fire(c.onClick);
        return true;
    });
}

bool Form::clickColumn(const std::string& name, int column) {
    return act(name, [&](Control& c) {
        if (c.kind != ControlKind::ListView || column < 0 ||
            column >= std::max<int>(1, static_cast<int>(c.columns.size())))
            return false;
        if (c.onColumnClick) c.onColumnClick(column);
        return true;
    });
}

namespace {

// The entry and whether it and every menu above it can be clicked.
MenuItem* findMenu(std::vector<MenuItem>& items, const std::string& name, bool& reachable) {
    for (auto& item : items) {
        bool here = reachable && item.enabled && item.visible;
        if (item.name == name) {
            reachable = here;
            return &item;
        }
        bool below = here;
        if (MenuItem* found = findMenu(item.entries, name, below)) {
            reachable = below;
            return found;
        }
    }
    return nullptr;
}

}  // namespace

MenuItem& Form::menu(const std::string& name) {
    bool reachable = true;
    if (MenuItem* item = findMenu(menus, name, reachable)) return *item;
    throw std::out_of_range("window " + name_ + " has no menu entry '" + name + "'");
}

bool Form::clickMenu(const std::string& name) {
    bool reachable = true;
    MenuItem* item = findMenu(menus, name, reachable);
    if (!item) throw std::out_of_range("window " + name_ + " has no menu entry '" + name + "'");
    if (!reachable || !item->entries.empty()) return false;
    Operation operation{*this};
    fire(item->onClick);
    return true;
}

bool Form::menuReachable(const std::string& name) {
    bool reachable = true;
    if (!findMenu(menus, name, reachable)) throw std::out_of_range("window " + name_ + " has no menu entry '" + name + "'");
    return reachable;
}

void Form::refresh() {
    auto current = observers_;
    for (auto& [id, observer] : current) observer();
}

int Form::observe(Observer observer) {
    observers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void Form::unobserve(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace tavrine::forms
