// libFuzzer target for the T-SQL front end: every input is run as a batch on an embedded server
// with a small seeded database, inside a transaction that is rolled back, so that the tokenizer,
// parser, translator and the SQLite statements they produce all see it. A failure must be an
// SqlError; anything else (a crash, another exception, a sanitizer report) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "sql/Connection.h"
#include "sql/embedded/EmbeddedServer.h"

namespace {

namespace fs = std::filesystem;

tavrine::sql::Connection& server() {
    static std::unique_ptr<tavrine::sql::Connection> connection = [] {
        fs::path folder = fs::temp_directory_path() / ("tavrine-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto c = tavrine::sql::embedded::openAsOwner(folder);
        c->execute("CREATE DATABASE kolvazal");
        c->execute(
            "CREATE TABLE kolvazal.dbo.WorkerRecords (MsgSerial uniqueidentifier NOT NULL, ReferenceNo char(50) NOT NULL,"
            " WorkerAccount char(20) NULL, Amount money NULL, Flag char(1) NULL, ProcessDate datetime NULL, UpdateChk int NULL,"
            " CONSTRAINT PK_WorkerRecords PRIMARY KEY CLUSTERED (ReferenceNo))");
        c->execute(
            "CREATE TABLE kolvazal.dbo.TavrineTrantemp (DorvaniNo varchar(20) NULL, Sol_ID varchar(8) NULL,"
            " ReferenceNo char(50) NOT NULL, Amount decimal(17,2) NULL, Status char(1) NULL, FileNumber int NULL,"
            " PreparedDate datetime NULL, CONSTRAINT PK_TavrineTrantemp PRIMARY KEY CLUSTERED (ReferenceNo))");
        c->execute(
            "insert into kolvazal.dbo.WorkerRecords values ('6f9619ff-8b86-d011-b42d-00c04fc964ff', 'R1', 'acc1', 0.10, 'P',"
            " '12/01/2026', null), ('3f2504e0-4f89-11d3-9a0c-0305e82c3301', 'r3', 'ACC3', 1500.5, 'I', '12/02/2026 10:30', 5)");
        c->execute(
            "insert into kolvazal.dbo.TavrineTrantemp (DorvaniNo, Sol_ID, ReferenceNo, Amount, Status, PreparedDate) values"
            " ('acc1', '00012345', 'R1', 0.10, 'E', '12/08/2026'), ('ACC3', '00012346', 'r3', 1500.50, 'E', '12/08/2026')");
        c->execute("use kolvazal");
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("tavrine-fuzz-" + std::to_string(::getpid()))); });
        return c;
    }();
    return *connection;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto& c = server();
    try {
        c.beginTransaction();
    } catch (const tavrine::sql::SqlError&) {
        return 0;
    }
    try {
        auto results = tavrine::sql::embedded::queryAll(c, text);
        for (auto& rs : results)
            while (rs->next()) {
            }
    } catch (const tavrine::sql::SqlError&) {
    }
    try {
        c.rollback();
    } catch (const tavrine::sql::SqlError&) {
    }
    return 0;
}
