#include "reports/websites/e_Frmzalkolva.h"

#include "app/shell/Titles.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "reports/websites/WebsiteLists.h"
#include "reports/websites/WebsiteWork.h"
#include "text/AsciiCase.h"

namespace tavrine::reports::websites {

using forms::ControlKind;
using forms::makeControl;

namespace {

constexpr ListRow kCsv{ctl::kCsvPath, ctl::kCsvBrowse, ctl::kCsvImport, "NotProcessedFiles.csv|NotProcessedFiles.csv|", "csv"};
constexpr ListRow kXls{ctl::kXlsPath, ctl::kXlsBrowse, ctl::kXlsImport, "Excel files(*.xls)|*.xls|", "xls"};

}  // namespace

e_Frmzalkolva::e_Frmzalkolva(app::Session& session, forms::Dialogs& dialogs)
    : CycleWindow("e_Frmzalkolva", "Compare Non received FTO Status with zAL, KOLVA Website and  Local Data", session,
                  dialogs, cycle::DayAccess::Reads) {
    add(makeControl(ctl::kCsvLabel, ControlKind::Label, "Import pending FTO's from zAL Website in CSV format"));
    add(makeControl(ctl::kCsvPath, ControlKind::TextBox)).enabled = false;
    add(makeControl(ctl::kCsvBrowse, ControlKind::Button, "...")).onClick = [this] { browse(kCsv); };
    add(makeControl(ctl::kCsvImport, ControlKind::Button, "&OK")).onClick = [this] { importZal(); };
    add(makeControl(ctl::kXlsLabel, ControlKind::Label, "Import pending FTO's from KOLVA website in Excel format"));
    add(makeControl(ctl::kXlsNote, ControlKind::Label,
                    "* Before using the excel file  which was imported from the kolva website, Open it in  an EXCEL and "
                    "Click 'Save As' option and save the File in excel format in some other location without changing "
                    "the file name. "));
    add(makeControl(ctl::kXlsPath, ControlKind::TextBox)).enabled = false;
    auto& browseXls = add(makeControl(ctl::kXlsBrowse, ControlKind::Button, "..."));
    browseXls.enabled = false;
    browseXls.onClick = [this] { browse(kXls); };
    auto& importXls = add(makeControl(ctl::kXlsImport, ControlKind::Button, "&Ok"));
    importXls.enabled = false;
    importXls.onClick = [this] { importKolva(); };
    add(makeControl(ctl::kReport, ControlKind::Button, "Report")).onClick = [this] { report(); };
    addExit();
}

void e_Frmzalkolva::browse(const ListRow& row) {
    control(row.path).text.clear();
    const auto file = dialogs().pickFile(row.filter);
    if (!file) return;
    control(row.path).text = file->string();
    control(row.browse).enabled = false;
    control(row.import).enabled = true;
    setFocus(row.import);
}

std::optional<std::string> e_Frmzalkolva::chosenFile(const ListRow& row) {
    control(row.path).enabled = false;
    const std::string path = trimmed(control(row.path).text);
    if (path.empty()) {
        dialogs().info(kSelectFile, app::kDataTransferTitle);
        setFocus(row.browse);
        return std::nullopt;
    }
    if (path.size() < 3 || !text::equalsNoCase(path.substr(path.size() - 3), row.extension)) {
        dialogs().info(kWrongExtension, app::kDataTransferTitle);
        // The person chooses another file with the row's browse button.
        control(row.browse).enabled = true;
        setFocus(row.browse);
        return std::nullopt;
    }
    return path;
}

void e_Frmzalkolva::importZal() {
    const auto file = chosenFile(kCsv);
    if (!file) return;
    run([&] {
        try {
            importZalList(sql_, *file);
        } catch (const ListRefused& refused) {
            dialogs().info(refused.what(), app::kDataTransferTitle);
            control(ctl::kCsvBrowse).enabled = true;
            return;
        }
        imported_ = true;
        dialogs().info(kZalImported, "");
        control(ctl::kCsvImport).enabled = false;
        control(ctl::kCsvBrowse).enabled = false;
        control(ctl::kXlsBrowse).enabled = true;
        control(ctl::kXlsImport).enabled = true;
        control(ctl::kExit).enabled = true;
        setFocus(ctl::kXlsBrowse);
    });
}

void e_Frmzalkolva::importKolva() {
    const auto file = chosenFile(kXls);
    if (!file) return;
    run([&] {
        try {
            if (importKolvaList(sql_, *file) == 0) {
                dialogs().info(kNoKolvaData, "");
            } else {
                dialogs().info(kKolvaImported, "");
                setFocus(ctl::kXlsImport);
            }
        } catch (const ListRefused& refused) {
            dialogs().info(refused.what(), app::kDataTransferTitle);
            control(ctl::kXlsBrowse).enabled = true;
            return;
        }
        control(ctl::kXlsImport).enabled = false;
        control(ctl::kXlsBrowse).enabled = false;
        control(ctl::kReport).enabled = true;
        control(ctl::kExit).enabled = true;
    });
}

void e_Frmzalkolva::report() {
    if (!imported_) dialogs().info(kOldReport, app::kDataTransferTitle);
    run([&] {
        const auto path = writeComparisonReport(sql_, session_.programFolder, localDate(dialogs().now()));
        session_.currentReport = path;
        dialogs().showReport(path);
    });
}

}  // namespace tavrine::reports::websites
