#pragma once
// One control of a window, held as plain data plus the window's handlers for it.
// The desktop renderer draws it, the command line and the tests drive it through Form.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrine::forms {

enum class ControlKind {
    Label,
    TextBox,
    ComboBox,
    Button,
    OptionButton,
    CheckBox,
    Frame,
    DatePicker,
    ListView,
    TextViewer,
    Picture,
};

const char* kindName(ControlKind kind);

struct ListColumn {
    std::string heading;
    int width = 0;  // in characters; 0 lets the renderer choose
    bool operator==(const ListColumn&) const = default;
};

struct ListRow {
    std::vector<std::string> cells;  // cell 0 is the row's own text
    bool checked = false;
    std::string key;  // hidden value the window keeps with the row (a message serial, ...)
    bool operator==(const ListRow&) const = default;
};

// Where a control goes. A control without a row is laid out in the order it was added.
struct Placement {
    int row = -1;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    std::string parent;  // name of the Frame that holds the control, empty for the window itself
};

struct Control {
    std::string name;
    ControlKind kind = ControlKind::Label;
    std::string caption;  // label, button, check box, option button and frame text; picture file
    std::string text;     // text box, combo box edit text, text viewer content

    bool enabled = true;
    bool visible = true;
    std::string background;  // "#RRGGBB"; empty for the usual colour

    // Text boxes and combo boxes.
    char passwordChar = 0;   // shown instead of each typed character ('*', '#'); 0 = plain
    std::size_t maxLength = 0;  // 0 = unlimited
    bool upperCase = false;  // typed letters become upper case
    bool enterMovesFocus = false;  // Enter moves the focus on to the next control
    bool multiLine = false;

    // Combo boxes.
    std::vector<std::string> items;
    int selected = -1;
    bool editable = true;  // text may be typed as well as picked

    // Check boxes and option buttons (option buttons of one parent form a group).
    bool checked = false;

    // Date pickers.
    std::optional<std::chrono::year_month_day> date;

    // List views.
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    bool checkBoxes = false;
    int selectedRow = -1;

    // Buttons: one that leaves the window (Exit, Close, Back). Moving the focus to it runs no
    // check of the control the focus leaves, so that leaving always works. Form::add sets it for
    // buttons captioned so.
    bool leavesWindow = false;

    Placement place;

    // Handlers. Each is optional; Form fires them and notifies its observers afterwards.
    std::function<void()> onClick;
    std::function<void()> onChange;
    std::function<void()> onEnter;
    std::function<void(char ch)> onKeyPress;  // every typed character, after upper-casing
    std::function<void()> onFocusIn;
    std::function<void()> onFocusOut;
    std::function<void(int row)> onItemCheck;   // a list row's check box changed
    std::function<void(int column)> onColumnClick;  // a list heading was clicked (0 = row text)

    // Can the person put the focus here?
    bool takesFocus() const;
};

// One entry of a window's menu bar; an entry with entries is a submenu.
struct MenuItem {
    std::string name;
    std::string caption;
    bool enabled = true;
    bool visible = true;
    std::vector<MenuItem> entries;
    std::function<void()> onClick;
};

// Is this the caption of a button that leaves its window ("Exit", "&CLOSE", "&B a c k ")?
bool leavingCaption(const std::string& caption);

// A control of a kind with its name and caption; windows set the rest as they add it.
Control makeControl(std::string name, ControlKind kind, std::string caption = {});

}  // namespace tavrine::forms
