#pragma once
// The work of the manual-payment XML window without its controls: its tables, the two trays'
// contents, the moves and the generation of the protected file.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/StatementRunner.h"
#include "exchange/trays/TrayLists.h"

namespace tavrine::exchange::manualpay {

inline const std::string kUseOnlyWhenNeeded =
    "This option should be used only when the status shown updated in zal but not updated in Kolva website (ie.Not "
    "partial in Kolva website)...";
inline const std::string kNoData = "No data available for xml creation...";
inline const std::string kCreatedTitle = "FTO Manual Payment";

// Both tables created when missing, and FTOs reported meanwhile taken out of the XML tray.
void prepareTables(app::StatementRunner& sql);

// The serials of the FTOs a tray may offer, by FTO number (the XML tray is Tray::Master, the
// processed FTOs Tray::Backup).
SerialsByFto traySerials(app::StatementRunner& sql, Tray from);
// Puts the FTOs into the XML tray or takes them out of it.
void moveFtos(app::StatementRunner& sql, Tray from, const std::vector<std::string>& serials);

struct Generation {
    std::chrono::year_month_day day;  // the XML file generation date chosen
    std::chrono::year_month_day today;
    std::string operatorName;
    std::filesystem::path folder;
};

// Records every line of the XML tray's FTOs in manual_pay, stamps them, writes the document of
// every line of the chosen date and protects it as "<office>_res_manualpay_<ddmmyyyy>.moh", and
// empties the XML tray: all in one unit, committed once the protected file is written. On any
// failure nothing stays recorded and neither file stays on disk. None when no line carries the
// chosen date.
std::optional<std::filesystem::path> generateFile(app::StatementRunner& sql, const Generation& generation);

// The protected file's name for an office and a file date.
std::filesystem::path protectedFileName(const std::filesystem::path& folder, std::string_view office,
                                        std::chrono::year_month_day fileDate);

}  // namespace tavrine::exchange::manualpay
