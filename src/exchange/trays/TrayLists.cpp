#include "exchange/trays/TrayLists.h"

#include <algorithm>

#include "common/Dates.h"
#include "common/Text.h"
#include "reports/engine/SortText.h"
#include "sql/Quote.h"

namespace tavrine::exchange {

using forms::ControlKind;
using forms::makeControl;
using namespace trays;

namespace {

const std::vector<forms::ListColumn>& headings(Tray tray) {
    static const std::vector<forms::ListColumn> master{{"FPO File Name", 40}, {"Recd Date", 12}, {"Nos. Recd", 10}, {"Amount", 14}};
    static const std::vector<forms::ListColumn> backup{{"FTO File Name", 40}, {"Recd Date", 12}, {"Nos. Recd", 10}, {"Amount", 14}};
    return tray == Tray::Master ? master : backup;
}

std::string cellText(const sql::Value& value) {
    if (value.kind() == sql::Value::Kind::DateTime) return dayFirst(value.asDateTime());
    return trimmed(value.toText());
}

}  // namespace

const char* TrayLists::listName(Tray tray) { return tray == Tray::Master ? ctl::kMasterList : ctl::kBackupList; }
const char* TrayLists::labelName(Tray tray) { return tray == Tray::Master ? ctl::kMasterLabel : ctl::kBackupLabel; }
const char* TrayLists::selectAllName(Tray tray) {
    return tray == Tray::Master ? ctl::kMasterSelectAll : ctl::kBackupSelectAll;
}

forms::Control& TrayLists::addLabel(Tray tray, const std::string& designCaption) {
    return window_.add(makeControl(labelName(tray), ControlKind::Label, designCaption));
}

forms::Control& TrayLists::addList(Tray tray) {
    auto list = makeControl(listName(tray), ControlKind::ListView);
    list.columns = headings(tray);
    list.checkBoxes = true;
    list.onColumnClick = [this, tray](int column) { sortByColumn(tray, column); };
    return window_.add(std::move(list));
}

forms::Control& TrayLists::addSelectAll(Tray tray) {
    auto& button = window_.add(makeControl(selectAllName(tray), ControlKind::Button,
                                           tray == Tray::Master ? kMasterSelect : kBackupSelect));
    button.onClick = [this, tray] { toggleAll(tray); };
    return button;
}

void TrayLists::clear(Tray tray) {
    auto& l = list(tray);
    l.rows.clear();
    l.selectedRow = -1;
}

void TrayLists::fill(Tray tray, sql::ResultSet& records, bool ticked) {
    auto& rows = list(tray).rows;
    while (records.next()) {
        forms::ListRow row;
        for (std::size_t i = 0; i < 4; ++i) row.cells.push_back(cellText(records.at(i)));
        row.checked = ticked;
        rows.push_back(std::move(row));
    }
}

void TrayLists::showCount(Tray tray, const std::string& text) {
    window_.control(labelName(tray)).caption = text + " " + std::to_string(count(tray));
}

void TrayLists::markFirstColumns() {
    for (Tray tray : {Tray::Master, Tray::Backup}) {
        auto& columns = list(tray).columns;
        for (auto& column : columns) column.sortMarker.clear();
        columns.front().sortMarker = tray == Tray::Master ? "up" : "down";
    }
}

void TrayLists::toggleAll(Tray tray) {
    auto& button = window_.control(selectAllName(tray));
    const bool tick = button.caption == (tray == Tray::Master ? kMasterSelect : kBackupSelect);
    for (auto& row : list(tray).rows) row.checked = tick;
    setSelectCaption(tray, tick);
}

void TrayLists::setSelectCaption(Tray tray, bool deselect) {
    const bool master = tray == Tray::Master;
    window_.control(selectAllName(tray)).caption =
        deselect ? (master ? kMasterDeselect : kBackupDeselect) : (master ? kMasterSelect : kBackupSelect);
}

void TrayLists::resetSelectCaptions() {
    setSelectCaption(Tray::Master, false);
    setSelectCaption(Tray::Backup, false);
}

void TrayLists::sortByColumn(Tray tray, int column) {
    if (column < 0 || column > 3) return;
    auto& clicked = list(tray).columns;
    const bool wasDown = clicked[static_cast<std::size_t>(column)].sortMarker == "down";
    for (Tray t : {Tray::Master, Tray::Backup})
        for (auto& c : list(t).columns) c.sortMarker.clear();
    clicked[static_cast<std::size_t>(column)].sortMarker = wasDown ? "up" : "down";
    const auto kind = column == 0 ? reports::SortKind::Text : column == 1 ? reports::SortKind::Date : reports::SortKind::Number;
    reports::SortText(list(tray), column + 1, wasDown ? reports::SortOrder::Descending : reports::SortOrder::Ascending,
                      kind, window_.dialogs());
}

std::vector<int> TrayLists::tickedRows(Tray tray) {
    std::vector<int> ticked;
    const auto& rows = list(tray).rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].checked) ticked.push_back(static_cast<int>(i));
    return ticked;
}

void TrayLists::moveRows(Tray from, const std::vector<int>& rows) {
    auto& source = list(from);
    auto& target = list(other(from));
    std::vector<int> order = rows;
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (int i : order) {
        forms::ListRow row = source.rows.at(static_cast<std::size_t>(i));
        row.checked = false;
        target.rows.push_back(std::move(row));
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) source.rows.erase(source.rows.begin() + *it);
    source.selectedRow = -1;
}

void TrayLists::onDrop(Tray target, std::function<void(Tray from, const std::vector<int>& rows)> drop) {
    list(other(target)).dragRows = true;
    list(target).onDrop = [target, drop = std::move(drop)](const std::string&, const std::vector<int>& rows) {
        drop(other(target), rows);
    };
}

SerialsByFto serialsByFto(sql::ResultSet& records) {
    SerialsByFto serials;
    while (records.next()) serials[trimmed(records.at(0).toText())].push_back(trimmed(records.at(1).toText()));
    return serials;
}

MovePlan planMove(TrayLists& trays, Tray from, const std::vector<int>& rows, const SerialsByFto& serials) {
    MovePlan plan;
    for (int row : rows) {
        const auto found = serials.find(trimmed(trays.list(from).rows.at(static_cast<std::size_t>(row)).cells.at(0)));
        if (found == serials.end()) continue;
        plan.serials.insert(plan.serials.end(), found->second.begin(), found->second.end());
        plan.rows.push_back(row);
    }
    return plan;
}

std::string serialList(const std::vector<std::string>& serials) {
    std::string list = "(";
    for (std::size_t i = 0; i < serials.size(); ++i) list += (i ? "," : "") + sql::quoted(serials[i]);
    return list + ")";
}

}  // namespace tavrine::exchange
