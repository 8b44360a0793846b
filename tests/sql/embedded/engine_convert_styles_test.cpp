// CONVERT(datetime, text, style) reads the text in the style's order, as SQL Server does: the
// day-first styles the program writes (103, 104, 105) and the year-first ones.
#include "engine_fixture.h"

namespace tavrine::sql::embedded::testing {
namespace {

const Case kInputStyles[] = {
    {"select convert(varchar(10), convert(datetime, '05/06/2020', 103), 101)", "06/05/2020"},
    {"select convert(varchar(10), convert(datetime, '31/12/2020', 103), 101)", "12/31/2020"},
    {"select convert(varchar(10), convert(datetime, '31/12/20', 3), 101)", "12/31/2020"},
    {"select convert(varchar(10), convert(datetime, '31.12.2020', 104), 101)", "12/31/2020"},
    {"select convert(varchar(10), convert(datetime, '31-12-2020', 105), 101)", "12/31/2020"},
    {"select convert(varchar(10), convert(datetime, '2020.12.31', 102), 101)", "12/31/2020"},
    {"select convert(varchar(10), convert(datetime, '2020/12/31', 111), 101)", "12/31/2020"},
    {"select convert(varchar(10), convert(datetime, '20201231', 112), 101)", "12/31/2020"},
    {"select convert(varchar(16), convert(datetime, '31/12/2020 10:30', 103), 120)", "2020-12-31 10:30"},
    {"select convert(varchar(10), convert(datetime, '05/06/2020', 101), 101)", "05/06/2020"},
    {"select convert(varchar(10), convert(datetime, '05/06/2020'), 101)", "05/06/2020"},
    {"select convert(varchar(10), convert(smalldatetime, '05/06/2020', 105), 101)", "06/05/2020"},
    {"declare @d varchar(10) set @d = '31/12/2020' select convert(varchar(10), convert(datetime, @d, 103), 101)", "12/31/2020"},
    {"select convert(datetime, '31/12/2020', 101)", "error 242"},
    {"select convert(datetime, '12/31/2020', 103)", "error 242"},
    {"select convert(datetime, 'not a date', 103)", "error 241"},
};

class InputStyles : public EngineTest, public ::testing::WithParamInterface<Case> {};

TEST_P(InputStyles, ReadTheDateInTheStylesOrder) {
    std::string got;
    try {
        auto rs = server->query(GetParam().sql);
        if (rs->next()) got = rs->at(0).toText();
    } catch (const SqlError& e) {
        got = "error " + std::to_string(e.number());
    }
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Engine, InputStyles, ::testing::ValuesIn(kInputStyles));

}  // namespace
}  // namespace tavrine::sql::embedded::testing
