#include "forms/Control.h"

#include <cctype>

namespace tavrine::forms {

const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return "label";
        case ControlKind::TextBox: return "text box";
        case ControlKind::ComboBox: return "combo box";
        case ControlKind::Button: return "button";
        case ControlKind::OptionButton: return "option button";
        case ControlKind::CheckBox: return "check box";
        case ControlKind::Frame: return "frame";
        case ControlKind::DatePicker: return "date picker";
        case ControlKind::ListView: return "list view";
        case ControlKind::TextViewer: return "text viewer";
        case ControlKind::Picture: return "picture";
    }
    return "control";
}

bool Control::takesFocus() const {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::Frame:
        case ControlKind::Picture: return false;
        default: return true;
    }
}

bool leavingCaption(const std::string& caption) {
    std::string word;
    for (char ch : caption)
        if (ch != '&' && ch != ' ') word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return word == "exit" || word == "close" || word == "back";
}

Control makeControl(std::string name, ControlKind kind, std::string caption) {
    Control control;
    control.name = std::move(name);
    control.kind = kind;
    control.caption = std::move(caption);
    return control;
}

}  // namespace tavrine::forms
