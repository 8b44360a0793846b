#include "cycle/officemap/OfficeChoice.h"

#include <algorithm>

#include "common/Text.h"
#include "cycle/officemap/FrmMapped.h"
#include "cycle/officemap/OfficeMapWork.h"

namespace tavrine::cycle::officemap {
namespace {

std::optional<std::string> offered(const std::vector<std::string>& items, const std::string& name) {
    const std::string wanted = upperAscii(trimmed(name));
    const auto it = std::ranges::find_if(items, [&](const std::string& item) { return upperAscii(trimmed(item)) == wanted; });
    if (it == items.end()) return std::nullopt;
    return *it;
}

}  // namespace

std::optional<std::string> officeItem(app::StatementRunner& sql, const std::vector<std::string>& items,
                                      const std::string& office) {
    if (auto byName = offered(items, office)) return byName;
    if (const auto name = officeNameOf(sql, office)) return offered(items, *name);
    return std::nullopt;
}

bool mapThroughWindow(FrmMapped& window, const std::string& item, const std::string& solId) {
    window.select(ctl::kOffice, item);
    window.pressEnter(ctl::kOffice);
    if (!window.control(ctl::kSolId).enabled) return false;
    window.edit(ctl::kSolId, solId);
    window.click(ctl::kUpdate);
    // A successful update clears the office shown; a refused SOL ID leaves it.
    return window.control(ctl::kOfficeCode).caption.empty();
}

}  // namespace tavrine::cycle::officemap
