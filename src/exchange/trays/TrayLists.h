#pragma once
// The two FTO trays side by side, as the tray windows show them: two list views with check boxes
// (FTO number, receipt date, lines, amount), a count caption over each, a select-all button under
// each, column sorting with heading markers, and rows moved from one tray to the other by the
// buttons or by dragging. The window decides what a move does in the database; this piece keeps
// the lists, captions and markers.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "sql/Connection.h"

namespace tavrine::exchange {

// The left tray ("master": the master tray, or the XML tray) and the right one ("backup": the
// backup tray, or the processed FTOs).
enum class Tray { Master, Backup };

namespace trays::ctl {
inline constexpr const char* kMasterLabel = "LblMaster";
inline constexpr const char* kMasterList = "LvMasterList";
inline constexpr const char* kMasterSelectAll = "CmdSelect_AllMaster";
inline constexpr const char* kBackupLabel = "LblBackup";
inline constexpr const char* kBackupList = "LvBackupList";
inline constexpr const char* kBackupSelectAll = "CmdSelect_AllBackup";
}  // namespace trays::ctl

inline const std::string kMasterSelect = "&Select All";
inline const std::string kMasterDeselect = "&DeSelect All";
inline const std::string kBackupSelect = "Select &All";
inline const std::string kBackupDeselect = "D&eSelect All";

class TrayLists {
public:
    explicit TrayLists(forms::Form& window) : window_(window) {}

    // Adds the tray's controls to the window at this point of its tab order.
    forms::Control& addLabel(Tray tray, const std::string& designCaption);
    forms::Control& addList(Tray tray);
    forms::Control& addSelectAll(Tray tray);

    static const char* listName(Tray tray);
    static const char* labelName(Tray tray);
    static const char* selectAllName(Tray tray);
    static Tray other(Tray tray) { return tray == Tray::Master ? Tray::Backup : Tray::Master; }

    forms::Control& list(Tray tray) { return window_.control(listName(tray)); }
    std::size_t count(Tray tray) { return list(tray).rows.size(); }

    void clear(Tray tray);
    // Appends one row per record (ftonumber, tdate, numberrecd, amountrecd), in the order returned.
    void fill(Tray tray, sql::ResultSet& records, bool ticked = false);
    // The count caption: the text, one blank, the number of rows.
    void showCount(Tray tray, const std::string& text);
    // The first column of the backup list gets "down", of the master list "up"; other markers go.
    void markFirstColumns();

    // The select-all button: ticks every row or unticks every row, by its caption.
    void toggleAll(Tray tray);
    void setSelectCaption(Tray tray, bool deselect);
    void resetSelectCaptions();

    // A heading click (0 = the FTO number): the marker turns down/up, every other marker goes, and
    // the list is sorted as text, date or number.
    void sortByColumn(Tray tray, int column);

    std::vector<int> tickedRows(Tray tray);
    // Moves rows (indexes of `from`) to the end of the other tray, unticked, in their order.
    void moveRows(Tray from, const std::vector<int>& rows);

    // Rows dropped on `target` from the other tray go to `drop` (from, rows).
    void onDrop(Tray target, std::function<void(Tray from, const std::vector<int>& rows)> drop);

private:
    forms::Form& window_;
};

// The message serials of a tray's FTOs by trimmed FTO number (a number received twice has two).
using SerialsByFto = std::map<std::string, std::vector<std::string>>;
// Reads (ftonumber, msgserial) records into the map.
SerialsByFto serialsByFto(sql::ResultSet& records);

// What a move takes: the rows whose FTO number has serials, and all those serials. A row without
// any stays where it is, since nothing of it would move.
struct MovePlan {
    std::vector<int> rows;
    std::vector<std::string> serials;
};
MovePlan planMove(TrayLists& trays, Tray from, const std::vector<int>& rows, const SerialsByFto& serials);

// "('s1','s2')": the serials quoted for an "in" condition.
std::string serialList(const std::vector<std::string>& serials);

}  // namespace tavrine::exchange
