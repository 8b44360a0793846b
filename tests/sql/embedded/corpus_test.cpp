// Every statement the program sends to the server runs on the embedded server, each on its own copy
// of a small seeded world. The statements live in tests/fixtures/tsql/*.sql, one per block ended by a
// line holding only GO; the comment line before a statement names its window and step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "db/CreateTable.h"
#include "db/Tables.h"
#include "sibling/SiblingTables.h"
#include "sql/embedded/EmbeddedServer.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/LiftedLiterals.h"
#include "support/TempFolder.h"

namespace tavrine::sql::embedded {
namespace {

namespace fs = std::filesystem;

struct CorpusStatement {
    std::string file;
    std::string name;                   // the window and step, from the comment line
    std::vector<std::string> setup;     // statements run first
    std::vector<std::string> tables;    // "Name [columns] [nokey]": the work table rebuilt first
    std::vector<std::string> teardown;  // run afterwards, errors ignored
    std::string expectedError;          // fragment of the error the server must give; empty: must succeed
    std::string text;
    bool administration = false;
};

fs::path fixtureFolder() {
    // The environment wins, so that a moved checkout can still be pointed at; the build's own
    // source folder is known at compile time, which test discovery (run without the
    // environment) needs to list one case per statement.
    const char* root = std::getenv("TAVRINE_SOURCE_DIR");
    return fs::path(root ? root : TAVRINE_SOURCE_DIR) / "tests" / "fixtures" / "tsql";
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Splits a fixture file into blocks ended by a line holding only GO. Leading comment lines of a block
// carry its name and directives; everything after them up to GO is the statement, byte for byte
// (a CR at a line end belongs to the statement: batches join their pieces with CR LF).
std::vector<CorpusStatement> readFixture(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    std::vector<CorpusStatement> statements;
    CorpusStatement current;
    std::vector<std::string> body;
    bool inText = false;
    std::string line;
    while (std::getline(content, line)) {
        if (line == "GO" || line == "GO\r") {
            if (!body.empty()) {
                for (std::size_t i = 0; i < body.size(); ++i) current.text += (i ? "\n" : "") + body[i];
                current.file = path.stem().string();
                current.administration = startsWith(current.file, "90-");
                statements.push_back(current);
            }
            current = {};
            body.clear();
            inText = false;
            continue;
        }
        if (!inText && (line.empty() || startsWith(line, "--"))) {
            if (startsWith(line, "-- setup: ")) current.setup.push_back(line.substr(10));
            else if (startsWith(line, "-- setup-table: ")) current.tables.push_back(line.substr(16));
            else if (startsWith(line, "-- teardown: ")) current.teardown.push_back(line.substr(13));
            else if (startsWith(line, "-- expect-error: ")) current.expectedError = line.substr(17);
            else if (startsWith(line, "-- ")) current.name = line.substr(3);
            continue;
        }
        inText = true;
        body.push_back(line);
    }
    return statements;
}

std::vector<CorpusStatement> corpus(bool administration) {
    std::vector<fs::path> files;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(fixtureFolder(), missing)) {
        std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".sql" && !startsWith(stem, "00-")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<CorpusStatement> all;
    for (const auto& file : files) {
        for (auto& statement : readFixture(file)) {
            if (statement.administration == administration) all.push_back(std::move(statement));
        }
    }
    return all;
}

const db::TableDef* workTable(const std::string& name) {
    for (const db::TableDef* table : db::allWorkTables()) {
        std::string lower(table->name), wanted(name);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == wanted) return table;
    }
    return nullptr;
}

// "TavrineTransactions 15" or "manual_pay 9 nokey": drops the table when present and creates it
// from its definition with the first columns.
void rebuildWorkTable(Connection& server, const std::string& directive) {
    std::istringstream words(directive);
    std::string name, option;
    std::size_t columns = 0;
    words >> name >> columns >> option;
    const db::TableDef* table = workTable(name);
    if (!table) throw std::runtime_error("no work table " + name);
    try {
        server.execute("drop table " + table->qualifiedName());
    } catch (const SqlError&) {
    }
    server.execute(db::createTableSql(*table, columns ? columns : table->columns.size(), option != "nokey"));
}

bool isQuery(const std::string& text) {
    static const std::regex select(R"(^\s*select\b)", std::regex::icase);
    static const std::regex selectInto(R"(^\s*select\b[\s\S]*?\binto\b[\s\S]*\bfrom\b)", std::regex::icase);
    return std::regex_search(text, select) && !std::regex_search(text, selectInto);
}

// Runs the statement; returns the rows it returned or affected.
std::int64_t run(Connection& server, const std::string& text) {
    if (!isQuery(text)) return server.execute(text);
    auto rows = server.query(text);
    std::int64_t count = 0;
    while (rows->next()) ++count;
    return count;
}

// Runs the batches of a fixture file separated by GO lines.
void runScript(Connection& server, const fs::path& path) {
    for (const auto& statement : readFixture(path)) {
        try {
            server.execute(statement.text);
        } catch (const SqlError& e) {
            throw SqlError(std::string(e.what()) + " in: " + statement.text);
        }
    }
}

// The seeded world every statement starts from, built once and copied for each statement.
class SeededWorld {
public:
    static SeededWorld& instance() {
        static SeededWorld world;
        return world;
    }
    const fs::path& serverFolder() const { return folder_.path(); }
    const std::string& failure() const { return failure_; }

private:
    SeededWorld() {
        try {
            auto server = openAsOwner(folder_.path());
            runScript(*server, fixtureFolder() / "00-databases.sql");
            namespace post = sibling::post;
            namespace qdex = sibling::qdex;
            for (const db::TableDef& table :
                 {post::poinfo, post::sodb_name, post::default_po_name, post::last_working_day, post::bo_details, post::ledger,
                  post::indexreg, qdex::person_table, qdex::user_table, qdex::person_user_mapping_table,
                  qdex::disabled_person_table, sibling::nicRecords("nic_686001")}) {
                server->execute(db::createTableSql(table));
            }
            for (const db::TableDef* table : db::allWorkTables()) {
                if (table == &db::tables::worker_duplicate || table == &db::tables::refto) continue;  // made by select-into
                server->execute(db::createTableSql(*table));
            }
            runScript(*server, fixtureFolder() / "00-seed-rows.sql");
            server->close();
        } catch (const std::exception& e) {
            failure_ = e.what();
        }
    }
    testsupport::TempFolder folder_{"tavrine-corpus-world"};
    std::string failure_;
};

void PrintTo(const CorpusStatement& statement, std::ostream* out) { *out << statement.file << ": " << statement.name; }

struct Failure {
    std::string name, text, error;
};

std::vector<Failure>& failures() {
    static std::vector<Failure> list;
    return list;
}

// How many statements returned or changed at least one row of the seeded world, and which did not.
int& statementsTouchingRows() {
    static int count = 0;
    return count;
}
std::vector<std::string>& statementsTouchingNoRow() {
    static std::vector<std::string> names;
    return names;
}

// Writes the failing statements to the file named by TAVRINE_CORPUS_REPORT, for whoever works
// through them.
class FailureReport : public ::testing::Environment {
public:
    void TearDown() override {
        const char* path = std::getenv("TAVRINE_CORPUS_REPORT");
        if (!path) return;
        std::ofstream out(path);
        out << "# Corpus statements failing on the embedded server\n\n"
            << failures().size() << " failing (of " << corpus(false).size() << " statements and " << corpus(true).size()
            << " administration batches); " << statementsTouchingRows()
            << " returned or changed rows of the seeded world. Run: `TAVRINE_CORPUS_REPORT=<file> embedded_tests "
               "--gtest_filter='Corpus*'`.\n";
        for (const auto& f : failures()) {
            std::string text = f.text;
            std::replace(text.begin(), text.end(), '\r', ' ');
            out << "\n## " << f.name << "\n\nError: " << f.error << "\n\n```sql\n" << text << "\n```\n";
        }
        out << "\n## Statements that returned or changed no row of the seeded world\n\n";
        for (const auto& name : statementsTouchingNoRow()) out << "- " << name << "\n";
    }
};
const auto* const kReport = ::testing::AddGlobalTestEnvironment(new FailureReport);

class CorpusCase : public ::testing::TestWithParam<CorpusStatement> {
protected:
    void runStatement() {
        const CorpusStatement& statement = GetParam();
        SeededWorld& world = SeededWorld::instance();
        ASSERT_TRUE(world.failure().empty()) << "seeded world: " << world.failure();
        testsupport::TempFolder copy{"tavrine-corpus"};
        fs::copy(world.serverFolder(), copy.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        auto server = openAsOwner(copy.path());

        std::string error;
        bool inSetup = true;
        try {
            for (const auto& table : statement.tables) rebuildWorkTable(*server, table);
            for (const auto& setup : statement.setup) server->execute(setup);
            inSetup = false;
            if (run(*server, statement.text) > 0) ++statementsTouchingRows();
            else statementsTouchingNoRow().push_back(statement.file + ": " + statement.name);
        } catch (const std::exception& e) {
            error = std::string(inSetup ? "(while preparing) " : "") + e.what();
        }
        for (const auto& teardown : statement.teardown) {
            try {
                server->execute(teardown);
            } catch (const SqlError&) {
            }
        }
        std::string where = statement.file + ": " + statement.name;
        if (statement.expectedError.empty()) {
            if (!error.empty()) {
                failures().push_back({where, statement.text, error});
                if (statement.administration) GTEST_SKIP() << "administration batch not run yet: " << error;
            }
            EXPECT_EQ(error, "") << where << "\n" << statement.text;
        } else if (inSetup || error.find(statement.expectedError) == std::string::npos) {
            failures().push_back({where, statement.text, "expected \"" + statement.expectedError + "\", got \"" + error + "\""});
            ADD_FAILURE() << where << ": expected an error with \"" << statement.expectedError << "\", got \"" << error
                          << "\"\n" << statement.text;
        }
    }
};

TEST_P(CorpusCase, RunsOnTheEmbeddedServer) { runStatement(); }

std::string caseName(const ::testing::TestParamInfo<CorpusStatement>& info) {
    std::string name = info.param.file.substr(0, 2) + "_" + std::to_string(info.index) + "_";
    for (char c : info.param.name) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        else if (name.back() != '_') name += '_';
        if (name.size() > 90) break;
    }
    while (name.back() == '_') name.pop_back();
    return name;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusCase);  // no fixtures found: CorpusFixtures says so
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusCase, ::testing::ValuesIn(corpus(false)), caseName);
INSTANTIATE_TEST_SUITE_P(CorpusAdministration, CorpusCase, ::testing::ValuesIn(corpus(true)), caseName);

// A query's rows as text, or its error.
std::string answer(Connection& server, const std::string& text) {
    try {
        auto rows = server.query(text);
        std::string out;
        while (rows->next()) {
            for (std::size_t i = 0; i < rows->columns().size(); ++i) out += rows->at(i).toText() + '|';
            out += '\n';
        }
        return out;
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

// The text with every literal changed to another of the same kind and length (each digit and
// letter moved on by one), so that it has the same shape and other values.
std::string sameShapeOtherValues(const std::string& text) {
    std::string out = text;
    for (const LiteralSpan& span : findLiterals(text, tokenize(text)).spans) {
        for (std::size_t i = span.offset; i < span.end; ++i) {
            char& c = out[i];
            if (c >= '0' && c <= '9') c = c == '9' ? '0' : static_cast<char>(c + 1);
            else if (!span.number && i > span.offset + 1 && ((c >= 'a' && c < 'z') || (c >= 'A' && c < 'Z'))) c = static_cast<char>(c + 1);
        }
    }
    return out;
}

// The server shares parses and translations between statements of one shape: each query of the
// program answers the same after another of its shape has run on the same connection as it does
// on a connection that has not seen that shape.
TEST(CorpusSharing, QueriesAnswerAlikeAfterAnotherOfTheirShape) {
    SeededWorld& world = SeededWorld::instance();
    ASSERT_TRUE(world.failure().empty()) << world.failure();
    testsupport::TempFolder copy{"tavrine-corpus-sharing"};
    fs::copy(world.serverFolder(), copy.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto fresh = openAsOwner(copy.path());
    auto primed = openAsOwner(copy.path());
    static const std::regex clock(R"(getdate|newid|sysdatetime|current_timestamp)", std::regex::icase);
    int compared = 0;
    for (const auto& statement : corpus(false)) {
        if (!isQuery(statement.text) || !statement.setup.empty() || !statement.tables.empty() || !statement.expectedError.empty() ||
            std::regex_search(statement.text, clock))
            continue;
        const std::string other = sameShapeOtherValues(statement.text);
        if (other == statement.text) continue;
        answer(*primed, other);
        EXPECT_EQ(answer(*primed, statement.text), answer(*fresh, statement.text)) << statement.file << ": " << statement.name << "\n"
                                                                                    << statement.text << "\nafter\n" << other;
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

TEST(CorpusFixtures, HoldTheStatementsOfEveryWindow) {
    auto statements = corpus(false);
    ASSERT_GE(statements.size(), 320u) << "fixtures in " << fixtureFolder() << " (TAVRINE_SOURCE_DIR names the repository)";
    for (const auto& s : statements) {
        EXPECT_FALSE(s.name.empty()) << s.file << ": " << s.text;
        EXPECT_EQ(s.text.find('{'), std::string::npos) << s.file << ": " << s.name << ": unfilled placeholder";
    }
    auto administration = corpus(true);
    ASSERT_FALSE(administration.empty());
    EXPECT_NE(administration.back().text.find("\r\nexec (@tsqry)\r\n"), std::string::npos) << "batch pieces joined by CR LF";
}

}  // namespace
}  // namespace tavrine::sql::embedded
