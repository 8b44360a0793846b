#pragma once
// Prints a tray window's two lists: each count caption, then one line per row with its cells
// separated by tabs.
#include <iostream>

#include "exchange/trays/TrayLists.h"
#include "forms/Form.h"

namespace tavrine::cli {

inline void printTrays(forms::Form& window) {
    for (auto tray : {exchange::Tray::Master, exchange::Tray::Backup}) {
        std::cout << window.control(exchange::TrayLists::labelName(tray)).caption << "\n";
        for (const auto& row : window.control(exchange::TrayLists::listName(tray)).rows) {
            for (std::size_t i = 0; i < row.cells.size(); ++i) std::cout << (i ? "\t" : "  ") << row.cells[i];
            std::cout << "\n";
        }
    }
}

// Ticks the rows of `tray` whose FTO number is one of `ftoNumbers`; false, after saying which, when
// one is not in the tray.
inline bool tickRows(forms::Form& window, exchange::Tray tray, const std::vector<std::string>& ftoNumbers) {
    const char* list = exchange::TrayLists::listName(tray);
    for (const auto& fto : ftoNumbers) {
        const auto& rows = window.control(list).rows;
        bool found = false;
        for (std::size_t r = 0; r < rows.size() && !found; ++r)
            if (rows[r].cells.at(0) == fto) found = window.checkRow(list, static_cast<int>(r), true);
        if (!found) {
            std::cerr << "FTO " << fto << " is not in the tray " << window.control(exchange::TrayLists::labelName(tray)).caption << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace tavrine::cli
