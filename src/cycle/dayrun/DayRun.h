#pragma once
// A whole processing day, window after window as an operator works through it: extraction,
// correction and split, TTUM generation, the bank's rejections and regeneration, the processed-
// data update and the transaction identifiers. It begins where the day stands, so a day stopped
// anywhere goes on with the steps a person would take next; the steps it skips are told with the
// reason. Questions are answered by the dialogs the windows were given.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "app/shell/Session.h"
#include "cycle/dayrun/DayInput.h"
#include "forms/Form.h"

namespace tavrine::cycle::dayrun {

struct DayRun {
    // Opens the window of a menu entry as the menu does (null when it cannot be opened).
    std::function<std::unique_ptr<forms::Form>(std::string_view menuEntry)> open;
    app::Session& session;
    std::ostream& out;  // the files written
    std::ostream& log;  // each step, what is skipped and why, times and memory

    // True when the day reached its end; false at the first refusal (its message was shown).
    bool run(const DayInput& input, std::chrono::year_month_day today);
};

}  // namespace tavrine::cycle::dayrun
