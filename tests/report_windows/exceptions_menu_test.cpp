// Every exception report opens from its entry of the main window's menu, as its own window.
#include "report_menu.h"

namespace tavrine::reports::testing {
namespace {

TEST(ExceptionMenu, EachEntryOpensItsWindow) {
    expectEntriesOpenTheirWindows({{"FTOJunk", "Missing entries in Dorvanipost after Processing"},
                                   {"Miss", "Missing entries in Dorvanipost after Processing"},
                                   {"DoubleFTO", "Double Payment made in FTO"},
                                   {"DoubleRecd", "FTO  Received Double for Processing"},
                                   {"IProcessed", "Report for Incomplete FTO'S"},
                                   {"FProcessed", "FTO's Processed in Post Ofices"},
                                   {"Regen_FTO", "Re-Generated FTO Received Details"},
                                   {"PFMS_fto", "PFMS FTO Details"}});
}

}  // namespace
}  // namespace tavrine::reports::testing
