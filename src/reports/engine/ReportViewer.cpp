/*
 * Builds the report viewer window and drives it. The constructor places a text viewer, a picture
 * and two buttons, and wires the load event to read the report file into the viewer. Back closes
 * the window. Print sends the file to printing and, when that succeeds, disables itself and
 * confirms with a message. Read and print failures become critical messages under one title.
 */
#include "reports/engine/ReportViewer.h"

#include <fstream>
#include <sstream>

#include "reports/engine/Printing.h"

namespace tavrine::reports {
namespace {

const std::string kErrorTitle = "DV - Utility";

forms::Control placedControl(std::string name, forms::ControlKind kind, std::string caption, int row, int column,
                             int columnSpan = 1) {
    forms::Control c = forms::makeControl(std::move(name), kind, std::move(caption));
    c.place.row = row;
    c.place.column = column;
    c.place.columnSpan = columnSpan;
    return c;
}

// The file's text with CR LF line ends shown as plain line breaks.
std::string readReport(const std::filesystem::path& file) {
    // The file is opened in binary so that every CR reaches the loop below, which drops each CR
    // standing directly before an LF: "a\r\nb" becomes "a\nb", while a lone CR stays.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("File not found: " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    std::string text = content.str();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

}  // namespace

ReportViewer::ReportViewer(std::filesystem::path report, std::filesystem::path programFolder, forms::Dialogs& dialogs)
    : Form("imtview", std::string(kViewerCaption), dialogs),
      report_(std::move(report)),
      programFolder_(std::move(programFolder)) {
    // Pale yellow, as the site's operators know the report window.
    add(placedControl("rt1", forms::ControlKind::TextViewer, "", 0, 0, 3)).background = "#FFFFCC";
    add(placedControl("Image1", forms::ControlKind::Picture, "", 1, 0));
    add(placedControl("Command1", forms::ControlKind::Button, "&B a c k ", 1, 1)).onClick = [this] { close(); };
    add(placedControl("Command2", forms::ControlKind::Button, "&P r i n t", 1, 2)).onClick = [this] { print(); };
    onLoad = [this] { loadReport(); };
}

void ReportViewer::loadReport() {
    try {
        control("rt1").text = readReport(report_);
        setFocus("Command1");
    } catch (const std::exception& e) {
        // Any exception while reading is shown, not only a missing file, and the window then
        // closes rather than showing an empty viewer.
        dialogs().critical(e.what(), kErrorTitle);
        close();
    }
}

void ReportViewer::print() {
    try {
        printReport(report_, programFolder_);
    } catch (const PrintError& e) {
        dialogs().critical(e.what(), kErrorTitle);
        return;
    }
    setFocus("Command1");
    // Print is disabled only after a successful print, so a report is printed at most once per
    // opening of the window.
    control("Command2").enabled = false;
    dialogs().info(std::string(kPrintedMessage), kErrorTitle);
}

void showReportViewer(const std::filesystem::path& report, const std::filesystem::path& programFolder,
                      forms::Dialogs& dialogs) {
    ReportViewer viewer(report, programFolder, dialogs);
    dialogs.showWindow(viewer);
}

}  // namespace tavrine::reports
