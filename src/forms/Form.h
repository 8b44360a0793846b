#pragma once
// A window as data: its caption, its controls in tab order, the focus, the hourglass state and
// its handlers. The operations below are what a person can do to a window; the desktop renderer,
// the command line and the tests all go through them, so the window's logic lives only here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/Control.h"
#include "forms/Dialogs.h"

namespace tavrine::forms {

class Form {
public:
    Form(std::string name, std::string caption, Dialogs& dialogs);
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    Dialogs& dialogs() { return dialogs_; }

    // Window state.
    std::string caption;
    bool enterMovesFocus = false;  // every Enter also moves the focus on (a window-wide Enter-to-Tab)
    bool upperCaseTyping = false;  // every typed letter becomes upper case
    std::function<void()> onLoad;
    std::function<void()> onActivate;
    std::function<void()> onUnload;

    // Controls, in tab order. References stay valid for the form's life.
    Control& add(Control control);
    Control& control(const std::string& name);  // throws std::out_of_range naming the control
    const Control& control(const std::string& name) const;
    bool has(const std::string& name) const;
    Control& operator[](const std::string& name) { return control(name); }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // The menu bar, for windows that have one (the main window).
    std::vector<MenuItem> menus;
    MenuItem& menu(const std::string& name);  // at any depth; throws std::out_of_range naming it

    // Lifecycle.
    void load();      // onLoad, then onActivate unless the window closed itself
    void activate();  // onActivate
    void close();     // onUnload once, then closed
    bool closed() const { return closed_; }

    // The hourglass pointer; observers are told at once so that it shows during a long handler.
    void setBusy(bool busy);
    bool busy() const { return busy_; }

    // Focus. setFocus fires onFocusOut of the old control and onFocusIn of the new one.
    const std::string& focus() const { return focus_; }
    void setFocus(const std::string& name);
    void focusNext();  // the next enabled, visible control that takes the focus, in tab order

    // What a person does. Each returns false, and changes nothing, when the control is disabled
    // or hidden (or not of a kind that supports the action); observers are notified afterwards.
    bool click(const std::string& name);
    bool type(const std::string& name, const std::string& keys);  // keystrokes appended one by one
    bool edit(const std::string& name, const std::string& wholeText);  // the text as now edited
    bool keyPress(const std::string& name, char ch);  // onKeyPress only; the renderer edits the text
    bool pressEnter(const std::string& name);  // onEnter, then Enter-to-Tab; on a button, a click
    bool select(const std::string& name, int index);  // a combo box item: onClick, then onChange
    bool select(const std::string& name, const std::string& itemText);
    bool check(const std::string& name, bool checked);
    bool setDate(const std::string& name, std::chrono::year_month_day date);
    bool checkRow(const std::string& name, int row, bool checked);
    bool selectRow(const std::string& name, int row);
    bool clickColumn(const std::string& name, int column);
    // Drags rows of the list `source` (one with dragRows) and drops them on the list `target`.
    bool dropRows(const std::string& target, const std::string& source, const std::vector<int>& rows);
    bool clickMenu(const std::string& name);  // false when it or a menu above it is disabled or hidden
    bool menuReachable(const std::string& name);  // it and every menu above it enabled and visible

    // Handlers call this to make the window show its current state mid-handler
    // ("Processing please wait..."); operations call it when they finish.
    void refresh();
    using Observer = std::function<void()>;
    int observe(Observer observer);
    void unobserve(int id);

    // Enabled and visible, and so is every frame that holds it.
    bool usable(const Control& control) const;

private:
    // Marks one operation; observers are told when the outermost one ends, also when a handler throws.
    struct Operation {
        Form& form;
        explicit Operation(Form& f);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
    };
    std::string applyTyping(const Control& control, std::string text) const;
    void setTextFromPerson(Control& control, std::string text);
    template <class F>
    bool act(const std::string& name, F&& action);

    std::string name_;
    Dialogs& dialogs_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserver_ = 1;
    std::string focus_;
    bool busy_ = false;
    bool closed_ = false;
    bool unloaded_ = false;
    int depth_ = 0;  // nesting of operations; observers are told when the outermost one ends
};

}  // namespace tavrine::forms
