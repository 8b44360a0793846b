#pragma once
// One connection to the embedded server: a sqlite3 handle with every database attached, the
// session state (current database, SET ROWCOUNT, variables) and the batch interpreter.
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sql/Connection.h"
#include "sql/embedded/AppLocks.h"
#include "sql/embedded/Ast.h"
#include "sql/embedded/Catalog.h"
#include "sql/embedded/GlobalTempOwner.h"
#include "sql/embedded/LiftedLiterals.h"
#include "sql/embedded/SqliteHandles.h"
#include "sql/embedded/WalCheckpointer.h"
#include "sql/embedded/Translator.h"

namespace tavrine::sql::embedded {

// A variable's current value, kept in SQLite's own value classes.
struct Cell {
    int type = SQLITE_NULL;
    std::int64_t i = 0;
    double d = 0;
    std::string s;  // text or blob bytes
};

// A statement of the session's cache; `busy` while a result set or a write uses it.
struct PreparedStatement {
    Statement stmt;
    bool busy = false;
};

class Session : public Connection {
public:
    // Statement texts are cache keys; the program repeats short statements, while long ones (the
    // multi-row inserts that load data) never come twice and would only hold memory.
    static constexpr std::size_t kLargestCachedText = 16 * 1024;
    static constexpr std::size_t kTranslationBudget = 8 * 1024 * 1024;
    static bool worthCaching(std::string_view text) { return text.size() <= kLargestCachedText; }

    // Opens the server in `folder`; creates an empty one when `create` (else fails when absent).
    Session(const std::filesystem::path& folder, bool create);
    ~Session() override;

    std::int64_t execute(std::string_view tsql) override;
    std::unique_ptr<ResultSet> query(std::string_view tsql) override;
    // Every result set of a batch, in order (the shell prints them all).
    std::vector<std::unique_ptr<ResultSet>> queryAll(std::string_view tsql);
    void close() override;
    bool isOpen() const override { return db_ != nullptr; }
    void beginTransaction() override;
    void commit() override;
    void rollback() override;

    // Checks a login's password; throws "Login failed for user 'x'." otherwise.
    void login(std::string_view name, std::string_view password);
    void use(const std::string& database);
    sqlite3* handle() const { return db_; }

private:
    struct BatchState {
        bool wantRows = false;
        bool wantAll = false;
        std::unique_ptr<ResultSet> first;
        std::vector<std::unique_ptr<ResultSet>> all;
        std::int64_t affected = -1;
        bool returned = false;
    };
    struct Frame {
        std::map<std::string, SqlType> types;
        std::map<std::string, Cell> values;
        const BatchLiterals* literals = nullptr;  // of the batch text being run
        bool stringsReadAsText = false;           // a statement's meaning depends on a string's value
        bool numbersReadAsText = false;           // ... or on a number's
    };
    // A parsed batch: the text its statements' offsets point into, that text's literals and its
    // shape ('\x02' + the text with each literal replaced by its marker; empty when not shared).
    struct ParsedBatch {
        std::string text;
        BatchLiterals literals;
        std::vector<StmtP> stmts;
        std::string shape;
    };

    void runBatch(std::string_view text, BatchState& state, Frame& frame);
    void runList(const std::vector<StmtP>& stmts, std::string_view text, BatchState& state, Frame& frame, bool topLevel);
    void run(const Stmt& s, std::string_view text, BatchState& state, Frame& frame, bool lastOfBatch);
    const Translation& translate(const Stmt& s, std::string_view text, Frame& frame);
    const Translation& remember(const std::string& key, Translation t);
    // `sampled`: IS NULL tests may read the table for the planner's sake (statements run now, not
    // stored definitions such as a view's).
    Translator translator(Frame& frame, const std::map<std::size_t, int>* literals = nullptr, bool sampled = false);
    std::shared_ptr<PreparedStatement> prepare(const Translation& t, Frame& frame);
    std::int64_t runWrite(const Translation& t, Frame& frame);
    std::string duplicateValue(const Translation& t, Frame& frame);
    void runSelect(const Translation& t, BatchState& state, Frame& frame, bool lastOfBatch);
    Cell evalScalar(const Expr& e, Frame& frame, const SqlType* target = nullptr);
    bool evalCondition(const Expr& e, Frame& frame);
    void assignFromSelect(const Query& q, Frame& frame);
    void selectInto(const Query& q, BatchState& state, Frame& frame);
    void createTable(const CreateTableStmt& s, Frame& frame);
    void alterTable(const AlterTableStmt& s, Frame& frame);
    void dropTable(const DropTableStmt& s, Frame& frame);
    void createView(const CreateViewStmt& s, Frame& frame);
    void dropView(const DropViewStmt& s, Frame& frame);
    void createIndex(const CreateIndexStmt& s, Frame& frame);
    void dropIndex(const DropIndexStmt& s, Frame& frame);
    void createDatabase(const std::string& name);
    void rebuild(const TableDef& oldDef, const TableDef& newDef, const std::map<std::string, std::string>& newDefaults);
    void open(bool create);
    void procedure(const ExecStmt& s, Frame& frame);
    void systemProcedure(const std::string& lowerName, const std::string& name, const std::vector<std::optional<std::string>>& args);
    bool appLockProcedure(const std::string& lowerName, const std::vector<std::optional<std::string>>& args,
                          const std::vector<std::string>& argNames, int& status);
    void createUser(const CreateUserStmt& s);
    void alterUser(const AlterUserStmt& s);
    void inTransaction(const std::function<void()>& work);
    SqlError mapError(const std::string& message, const Translation* t) const;
    void supportOrderedSearches(const std::vector<OrderedSearch>& searches);
    void releaseExhaustedOrderedSearches(const std::vector<OrderedSearch>& searches, std::int64_t rowsTaken);
    void supportSearches(const std::vector<SearchedColumn>& columns);
    void forgetTranslations();
    // Global temporary tables (##name) live in the file tempdb.db of the server's folder, which
    // a connection of any process attaches when it first names tempdb. Each belongs to the
    // connection that made it: its owner name is recorded with the table, and the connection's end
    // drops them; those of a connection whose process died are dropped when next looked up.
    void ownGlobalTable(const TableDef& def);
    void disownGlobalTable(const TableDef& def);
    void dropOwnGlobalTables() noexcept;
    void dropEndedOwnersTables(const std::string& lookedUp) noexcept;
    bool dropGlobalTable(const std::string& name, const std::string& owner);

    Database db_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    GlobalTempOwner owner_;
    bool tempdbChecked_ = false;   // the ended owners' tables were looked for once
    bool sweeping_ = false;        // dropping them (their lookups are not checked again)
    bool sweptByLookup_ = false;   // the last lookup in tempdb dropped the table it named
    std::filesystem::path folder_;
    std::unique_ptr<Catalog> catalog_;
    std::string currentAttach_ = "main";
    std::int64_t rowcount_ = 0;
    std::int64_t lastRowcount_ = 0;
    bool inUserTransaction_ = false;
    AppLocks appLocks_;
    // By batch text, and by shape for batches whose literals only bind values; each key views the
    // text or shape of the batch it maps to.
    std::unordered_map<std::string_view, std::shared_ptr<const ParsedBatch>> parsed_;
    void rememberParse(std::string_view key, const std::shared_ptr<const ParsedBatch>& batch);
    std::unordered_map<std::string, Translation> translations_;
    std::unordered_set<std::string> numberMeaning_;  // shapes whose numbers decide their meaning
    std::unordered_set<std::string> supported_;  // "attach.table.column" whose index exists, this schema version
    // Rows written to each table since SQLite last measured it, and how many it had then.
    struct TableGrowth {
        std::int64_t written = 0;
        std::int64_t measured = 0;
    };
    std::unordered_map<std::string, TableGrowth> growth_;  // by "attach"."table"
    void measureWhenGrown(const Translation& t, std::int64_t rows);
    void measure(const std::string& attachName, const std::string& sqliteName);
    void measureIndex(const std::string& attachName, const std::string& index);
    std::unordered_map<std::string, std::shared_ptr<PreparedStatement>> prepared_;
    std::size_t translationBytes_ = 0;  // statement text held by translations_
};

}  // namespace tavrine::sql::embedded
