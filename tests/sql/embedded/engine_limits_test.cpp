// Long operator chains run (IN and OR lists of file numbers can be long); beyond the server's
// limits, statements fail with SQL Server's "nested too deeply" error (191), never a crash.
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace tavrine::sql::embedded::testing {
namespace {

std::string repeated(const std::string& first, const std::string& glue, const std::string& term, int count) {
    std::string out = first;
    for (int i = 1; i < count; ++i) out += glue + term;
    return out;
}

class Limits : public EngineTest {};

TEST_F(Limits, LongChainsRunAndTooDeepIsError191) {
    const std::string where = "select count(*) from kolvazal.dbo.WorkerRecords where ";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"select " + repeated("1", " + ", "1", 1000), "1000"},
        {"select " + repeated("1", " - ", "1", 1000), "-998"},
        {"select " + repeated("0.01", " + ", "0.01", 1000), "10"},
        {"select " + repeated("2", " * ", "1", 40), "2"},
        {"select " + repeated("2", " * ", "1", 1000), "error 191"},
        {"select len(" + repeated("'ab'", " + ", "'c'", 1000) + ")", "1001"},
        {where + repeated("ReferenceNo = 'x'", " or ", "ReferenceNo = 'R1'", 1000), "1"},
        {where + repeated("Amount > 0", " and ", "Amount < 1000", 1000), "2"},
        {where + times("not ", 10001) + "Flag = 'P'", "1"},
        {where + times("not ", 10000) + "Flag = 'P'", "1"},
        {"select " + repeated("1", " union select ", "1", 500), "1"},
        {"select " + repeated("1", " union all select ", "1", 501), "error 191"},
        {"select " + repeated("1", " + ", "1", 5000), "error 191"},
        {"select " + std::string(150, '(') + "1" + std::string(150, ')'), "error 191"},
        {"select " + std::string(5000, '(') + "1" + std::string(5000, ')'), "error 191"},
    };
    for (const auto& [sql, expected] : cases) EXPECT_EQ(outcome(sql), expected) << sql.substr(0, 80);
}

}  // namespace
}  // namespace tavrine::sql::embedded::testing
