// The office and account reports and the website comparison open from their menu entries.
#include "report_menu.h"

namespace tavrine::reports::testing {
namespace {

TEST(OfficeMenu, EachEntryOpensItsWindow) {
    expectEntriesOpenTheirWindows({{"pbsnotri", "Form2"},
                                   {"BOwise", "BOwise Reports"},
                                   {"NIC_data", "BOwise Reports"},
                                   {"acsum", "Kolva Account Summary /  Detail"},
                                   {"pkolva", "Compare Non received FTO Status with zAL, KOLVA Website and  Local Data"}});
}

}  // namespace
}  // namespace tavrine::reports::testing
