// Every processing report opens from its entry of the main window's menu, as its own window.
#include "report_menu.h"

namespace tavrine::reports::testing {
namespace {

TEST(ProcessingMenu, EachEntryOpensItsWindow) {
    expectEntriesOpenTheirWindows({{"Rcbs", "Report on CBS offices received KOLVA Data"},
                                   {"PR", "FTO's Processed  using Kolva Tavrine Bridge Tool"},
                                   {"PSR", "FTO's Pending for Processing in Kolva Tavrine Bridge Tool"},
                                   {"PProcessed", "FTO's Pending for Processing"},
                                   {"Transay", "Transaction wise  report for a Day"},
                                   {"Transper", "Transaction wise report fo a Period"},
                                   {"Summary_ttum", "Summary Report according to TTUM File"},
                                   {"Ledacc", "FTO's Pending for Processing in Kolva Tavrine Bridge Tool"}});
}

}  // namespace
}  // namespace tavrine::reports::testing
