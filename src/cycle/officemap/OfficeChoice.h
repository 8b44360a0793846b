#pragma once
// The office a command names, by its code or its name, as the item of a window's office list
// that a person would pick.
#include <optional>
#include <string>
#include <vector>

#include "app/shell/StatementRunner.h"

namespace tavrine::cycle::officemap {

// The item of `items` that names the office, found by name without regard to case and blanks,
// or by office code; none when the list does not offer it.
std::optional<std::string> officeItem(app::StatementRunner& sql, const std::vector<std::string>& items,
                                      const std::string& office);

}  // namespace tavrine::cycle::officemap

namespace tavrine::cycle {
class FrmMapped;
}

namespace tavrine::cycle::officemap {

// What a person does to map one office in the open window: pick it, Enter, type the SOL ID,
// Update. True when the office was mapped.
bool mapThroughWindow(FrmMapped& window, const std::string& item, const std::string& solId);

}  // namespace tavrine::cycle::officemap
