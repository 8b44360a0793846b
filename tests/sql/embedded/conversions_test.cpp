// The binder's check of which conversions exist agrees with the conversions the generator can
// write, for every pair of types: a conversion the binder lets through never fails while SQL is
// written, and one it refuses (529) is one that could not be written.
#include <gtest/gtest.h>

#include "sql/SqlError.h"
#include "sql/embedded/Conversions.h"

namespace tavrine::sql::embedded::testing {
namespace {

TEST(Conversions, TheBindersCheckAgreesWithWhatCanBeWritten) {
    for (int f = 0; f <= static_cast<int>(TypeKind::Image); ++f) {
        for (int t = 0; t <= static_cast<int>(TypeKind::Image); ++t) {
            const SqlType from = SqlType::of(static_cast<TypeKind>(f), 10, 10, 2);
            const SqlType to = SqlType::of(static_cast<TypeKind>(t), 10, 10, 2);
            for (bool assign : {false, true}) {
                bool written = true;
                try {
                    convertSql("x", from, false, to, assign);
                } catch (const SqlError& e) {
                    written = false;
                    EXPECT_EQ(e.number(), 529);
                }
                EXPECT_EQ(convertible(from, false, to), written) << from.name() << " -> " << to.name();
            }
            EXPECT_TRUE(convertible(from, true, to)) << "NULL as " << to.name();
        }
    }
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
