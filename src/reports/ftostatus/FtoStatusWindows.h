/*
 * Declares the FTO status base window and four subclasses that only choose a name, a caption, an
 * instruction and a layout. The window keeps its layout by value, refers to a session it does not
 * own, and owns one statement runner reused by every View.
 */
#pragma once
// The four FTO status windows: one search value, View writes "ftostatus.txt", shows it and
// closes the window; Exit closes it.
#include <string>

#include "app/shell/Session.h"
#include "app/shell/StatementRunner.h"
#include "forms/Form.h"
#include "reports/ftostatus/FtoStatusReports.h"

namespace tavrine::reports::ftostatus {

namespace ctl {
// The control names are the keys that control() looks up; the constructor and view() both use
// these constants, so they must match.
inline constexpr const char* kInstruction = "Label1";
inline constexpr const char* kSearchValue = "TxtFilePath";
inline constexpr const char* kView = "CmdUploadData";
inline constexpr const char* kExit = "CmdExit";
}  // namespace ctl

// Shown by every window when the trimmed search value is empty, whatever that window searches by;
// the trailing spaces are part of the text.
inline constexpr const char* kBlankValueMessage = "Serial Number should not be blank...       ";

// The base window for all four searches: the constructor builds the controls and wires View and
// Exit, and view() does the work.
class FtoStatusWindow : public forms::Form {
public:
    FtoStatusWindow(std::string windowName, std::string windowCaption, std::string instruction, FtoStatusLayout layout,
                    app::Session& session, forms::Dialogs& dialogs);

private:
    void view();

    // Held by value, so the window keeps its own copy of the search kind and block choices for its
    // whole life.
    FtoStatusLayout layout_;
    // A reference: the session must outlive the window, and view() writes currentReport into it.
    app::Session& session_;
    // One runner per window, reconnected by each View through app::connectShared.
    app::StatementRunner sql_;
};

class FrmFTOStatusF : public FtoStatusWindow {
public:
    FrmFTOStatusF(app::Session& session, forms::Dialogs& dialogs);
};

class FrmFTOStatus : public FtoStatusWindow {
public:
    FrmFTOStatus(app::Session& session, forms::Dialogs& dialogs);
};

class FrmPFMSStatus : public FtoStatusWindow {
public:
    FrmPFMSStatus(app::Session& session, forms::Dialogs& dialogs);
};

class e_FrmPFMSStatus : public FtoStatusWindow {
public:
    e_FrmPFMSStatus(app::Session& session, forms::Dialogs& dialogs);
};

}  // namespace tavrine::reports::ftostatus
