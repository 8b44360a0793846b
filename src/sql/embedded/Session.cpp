#include "sql/embedded/Session.h"

#include <algorithm>
#include <functional>

#include "sql/SqlError.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/Parser.h"
#include "sql/embedded/ServerErrors.h"
#include "sql/embedded/SqliteUtil.h"
#include "sql/embedded/runtime/ExactStorage.h"
#include "sql/embedded/runtime/Runtime.h"
#include "sql/embedded/runtime/ServerMessages.h"
#include "text/Hex.h"

namespace tavrine::sql::embedded {

constexpr const char* kDefaultProductVersion = "10.50.1600.1";

namespace {

const char* kMasterTables =
    "CREATE TABLE IF NOT EXISTS main._tsql_databases(name TEXT COLLATE TSQL_CI PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS main._tsql_logins(name TEXT COLLATE TSQL_CI PRIMARY KEY, password TEXT,"
    " default_db TEXT COLLATE TSQL_CI, language TEXT COLLATE TSQL_CI, sid BLOB);"
    "CREATE TABLE IF NOT EXISTS main._tsql_settings(name TEXT PRIMARY KEY, value TEXT);"
    "INSERT OR IGNORE INTO main._tsql_databases(name) VALUES ('master');"
    "INSERT OR IGNORE INTO main._tsql_logins VALUES ('sa', '', 'master', 'us_english', x'01');";

Value valueOf(sqlite3_stmt* st, int i, const SqlType& t) {
    int type = sqlite3_column_type(st, i);
    if (type == SQLITE_NULL) return Value::null();
    auto text = [&] {
        const unsigned char* p = sqlite3_column_text(st, i);
        return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
    };
    if (t.isWideDecimal()) {
        if (auto units = runtime::exactUnits(st, i)) return Value::decimal(Decimal{*units, t.scale});
        return Value::text(text());
    }
    if (t.isExact()) return Value::decimal(Decimal{sqlite3_column_int64(st, i), 4}.rescaled(t.exactScale()));
    if (t.isInteger()) return Value::integer(sqlite3_column_int64(st, i));
    if (t.isDate()) {
        std::string s = text();
        if (auto d = DateTime::parseIso(s)) return Value::dateTime(*d);
        return Value::text(s);
    }
    if (t.kind == TypeKind::Guid) return Value::guid(Guid{text()});
    if (t.isBinary() || type == SQLITE_BLOB) {
        const char* p = static_cast<const char*>(sqlite3_column_blob(st, i));
        return Value::text("0x" + text::hexOf(std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)))));
    }
    if (t.unknown() && type == SQLITE_INTEGER) return Value::integer(sqlite3_column_int64(st, i));
    if (t.isFloat() || type == SQLITE_FLOAT) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", sqlite3_column_double(st, i));
        if (auto d = Decimal::parse(buf)) return Value::decimal(*d);
        return Value::text(buf);
    }
    return Value::text(text());
}

class StreamedResultSet : public ResultSet {
public:
    StreamedResultSet(std::shared_ptr<PreparedStatement> st, std::vector<OutColumn> cols, std::function<SqlError(const std::string&)> mapError)
        : st_(std::move(st)), mapError_(std::move(mapError)) {
        for (auto& c : cols) {
            names_.push_back(c.name);
            types_.push_back(c.type);
        }
        row_.resize(names_.size());
    }
    ~StreamedResultSet() override { release(); }
    const std::vector<std::string>& columns() const override { return names_; }
    bool next() override {
        if (!st_) return false;
        int rc = sqlite3_step(st_->stmt.get());
        if (rc == SQLITE_ROW) {
            for (std::size_t i = 0; i < names_.size(); ++i) row_[i] = valueOf(st_->stmt.get(), static_cast<int>(i), types_[i]);
            return true;
        }
        std::string msg = rc == SQLITE_DONE ? "" : sqlite3_errmsg(sqlite3_db_handle(st_->stmt.get()));
        release();
        if (rc != SQLITE_DONE) throw mapError_(msg);
        return false;
    }
    const Value& at(std::size_t i) const override {
        if (i >= row_.size()) throw SqlError("Item cannot be found in the collection corresponding to the requested name or ordinal.");
        return row_[i];
    }

private:
    void release() {
        if (!st_) return;
        sqlite3_reset(st_->stmt.get());
        sqlite3_clear_bindings(st_->stmt.get());
        st_->busy = false;
        st_.reset();
    }
    std::shared_ptr<PreparedStatement> st_;
    std::function<SqlError(const std::string&)> mapError_;
    std::vector<std::string> names_;
    std::vector<SqlType> types_;
    std::vector<Value> row_;
};

class MaterializedResultSet : public ResultSet {
public:
    MaterializedResultSet(std::vector<std::string> names, std::vector<std::vector<Value>> rows)
        : names_(std::move(names)), rows_(std::move(rows)) {}
    const std::vector<std::string>& columns() const override { return names_; }
    bool next() override {
        if (pos_ >= rows_.size()) return false;
        ++pos_;
        return true;
    }
    const Value& at(std::size_t i) const override {
        if (pos_ == 0 || i >= names_.size()) throw SqlError("Either BOF or EOF is True, or the current record has been deleted.");
        return rows_[pos_ - 1][i];
    }

private:
    std::vector<std::string> names_;
    std::vector<std::vector<Value>> rows_;
    std::size_t pos_ = 0;
};

}  // namespace

Session::Session(const std::filesystem::path& folder, bool create) : folder_(folder) {
    // Connections opening a server at the same moment (the first one creating it) may find its
    // files briefly held; that is waited for like any other lock.
    constexpr int kTimeoutMs = 30000, kPauseMs = 10;
    for (int waited = 0;; waited += kPauseMs) {
        try {
            open(create);
            return;
        } catch (const SqlError& e) {
            if (e.number() != kLockTimeout || waited >= kTimeoutMs) throw;
        }
        sqlite3_sleep(kPauseMs);
    }
}

void Session::open(bool create) {
    const std::filesystem::path& folder = folder_;
    auto master = folder / "master.db";
    if (!create) checkServerFiles(folder);
    if (!std::filesystem::exists(master)) {
        std::error_code failed;
        std::filesystem::create_directories(folder, failed);
        if (failed) throw SqlError(fileProblem(folder, "the folder cannot be created (" + failed.message() + ")"));
    }
    // A session is used by one thread at a time (the log's copier has a connection of its own), so
    // the connection goes without SQLite's lock around every call.
    if (db_.open(master.string().c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        db_.close();
        throw fileError(master, msg);
    }
    try {
        sqlite3_busy_timeout(db_, 30000);
        runtime::registerRuntime(db_);
        useWriteAheadLog(db_, "main");
        // WAL with NORMAL sync: a commit is durable at the next checkpoint; no corruption on power loss.
        execSql(db_, "PRAGMA synchronous=NORMAL");
        // A sort too large for memory (GROUP BY or CREATE INDEX over a million rows) builds and
        // merges its sorted runs on up to two helper threads, so it uses the other core.
        execSql(db_, "PRAGMA threads=2");
        checkpointer_ = std::make_unique<WalCheckpointer>(db_);
        catalog_ = std::make_unique<Catalog>(db_, folder_);
        bool fresh = false;
        {
            Prepared q(db_, "SELECT count(*) FROM main.sqlite_master WHERE name = '_tsql_settings'");
            fresh = !(q.step() && q.integer(0) > 0);
        }
        {
            // The read above has ended: a write lock is only waited for outside a read.
            if (fresh) {
                beginWrite(db_);
                execSql(db_, kMasterTables);
                execSql(db_, std::string("INSERT OR IGNORE INTO main._tsql_settings VALUES ('productversion', '") +
                                 kDefaultProductVersion + "')");
                catalog_->createCatalogTables("main");
                execSql(db_, "COMMIT");
            }
        }
        catalog_->registerAttached("master", "main");
        catalog_->beforeTempdbLookup([this](const std::string& table) { dropEndedOwnersTables(table); });
        catalog_->registerAttached("#temp", "temp");
        catalog_->createCatalogTables("temp");
        std::vector<std::string> names;
        {
            Prepared q(db_, "SELECT name FROM main._tsql_databases WHERE name NOT IN ('master', 'tempdb')");
            while (q.step()) names.push_back(q.text(0));
        }
        // The rest are attached when a statement names them.
        for (const auto& n : names)
            if (catalog_->hasRoom() && std::filesystem::exists(folder_ / (lowerAscii(n) + ".db"))) catalog_->attach(n, false);
        catalog_->onDetach([this] {
            prepared_.clear();
            forgetTranslations();
        });
    } catch (const SqlError& e) {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        close();
        throw fileError(master, e.what(), e.number());
    } catch (...) {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        close();
        throw;
    }
}

Session::~Session() { close(); }

void Session::close() {
    if (!db_) return;
    checkpointer_.reset();
    if (inUserTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inUserTransaction_ = false;
    if (catalog_) dropOwnGlobalTables();
    owner_.release();
    appLocks_.releaseAll();
    prepared_.clear();
    forgetTranslations();
    catalog_.reset();
    db_.close();
}

void Session::login(std::string_view name, std::string_view password) {
    Prepared q(db_, "SELECT password FROM main._tsql_logins WHERE name = ?1");
    q.bind(1, std::string(name));
    if (!q.step() || q.text(0) != password) throw sqlError(msg::kLoginFailed, name);
}

void Session::use(const std::string& database) {
    auto a = catalog_->attachNameOf(database);
    if (!a) throw sqlError(msg::kDatabaseMissing, database);
    currentAttach_ = *a;
}

std::int64_t Session::execute(std::string_view tsql) {
    if (!db_) throw SqlError("The connection is closed.");
    BatchState state;
    Frame frame;
    runBatch(tsql, state, frame);
    return state.affected;
}

std::unique_ptr<ResultSet> Session::query(std::string_view tsql) {
    if (!db_) throw SqlError("The connection is closed.");
    BatchState state;
    state.wantRows = true;
    Frame frame;
    runBatch(tsql, state, frame);
    if (!state.first) return std::make_unique<MaterializedResultSet>(std::vector<std::string>{}, std::vector<std::vector<Value>>{});
    return std::move(state.first);
}

std::vector<std::unique_ptr<ResultSet>> Session::queryAll(std::string_view tsql) {
    if (!db_) throw SqlError("The connection is closed.");
    BatchState state;
    state.wantAll = true;
    Frame frame;
    runBatch(tsql, state, frame);
    return std::move(state.all);
}

namespace {

// Whether every statement of a batch reaches SQLite only through its translation, so that the
// statements parsed from one text can run another text of the same shape with its own literal
// values bound (the interpreter's own statements read their literals from the parse). SET
// ROWCOUNT reads its number so: `numbersRead` tells.
bool onlyTranslatedStatements(const std::vector<StmtP>& stmts, bool& numbersRead) {
    numbersRead = false;
    return std::all_of(stmts.begin(), stmts.end(), [&](const StmtP& s) {
        switch (s->kind) {
            case SK::Empty: case SK::Insert: case SK::Update: case SK::Delete: case SK::CteUpdate: return true;
            case SK::SetRowcount: numbersRead = true; return s->as<SetRowcountStmt>().count->kind == EK::Number;
            case SK::Select: {
                const Query& q = *s->as<SelectStmt>().query;
                const SelectBlock* first = q.terms[0].block.get();
                return !(first && !first->into.empty()) &&
                       !(q.terms.size() == 1 && first && !first->items.empty() && !first->items[0].assignVariable.empty());
            }
            default: return false;
        }
    });
}

}  // namespace

void Session::rememberParse(std::string_view key, const std::shared_ptr<const ParsedBatch>& batch) {
    if (parsed_.size() > 500) parsed_.clear();
    parsed_.erase(key);  // an entry's key views its own batch, which the new entry may replace
    parsed_.emplace(key, batch);
}

// Batches repeat, and batches that differ only in their literals (one per FTO, one per row, one
// per file) repeat in shape: either way the batch is parsed once. A batch is shared by its full
// shape when all its literals were bound as values, by the shape of its strings alone when a
// number of it decides what it means.
void Session::runBatch(std::string_view text, BatchState& state, Frame& frame) {
    const bool cacheable = worthCaching(text);
    if (cacheable) {
        if (auto it = parsed_.find(text); it != parsed_.end()) {
            const std::shared_ptr<const ParsedBatch> batch = it->second;
            frame.literals = &batch->literals;
            return runList(batch->stmts, batch->text, state, frame, true);
        }
    }
    std::vector<Token> tokens = tokenize(text);
    BatchLiterals literals = findLiterals(text, tokens);
    if (literals.spans.size() > kMostLiftedLiterals) literals = {};  // each statement keeps its literals
    std::string shapes[2];  // with numbers, with strings only
    if (cacheable && !literals.spans.empty()) {
        for (int i = 0; i < 2; ++i) {
            const std::string& shape = shapes[i] = (i ? '\x03' : '\x02') + shapeOf(text, literals.spans, 0, text.size(), i == 0);
            if (auto it = parsed_.find(shape); it != parsed_.end()) {
                // The statements of an earlier batch of this shape, with this batch's values.
                const std::shared_ptr<const ParsedBatch> batch = it->second;
                const BatchLiterals mine{batch->literals.spans, std::move(literals.values)};
                frame.literals = &mine;
                return runList(batch->stmts, batch->text, state, frame, true);
            }
        }
    }
    auto batch = std::make_shared<ParsedBatch>();
    batch->text = std::string(text);
    batch->stmts = parseBatch(batch->text, std::move(tokens));
    batch->literals = std::move(literals);
    frame.literals = &batch->literals;
    frame.stringsReadAsText = frame.numbersReadAsText = false;
    if (cacheable) rememberParse(batch->text, batch);
    runList(batch->stmts, batch->text, state, frame, true);
    // Only a batch that ran whole is shared, by the shape its bound literals allow.
    bool numbersRead = false;
    if (shapes[0].empty() || frame.stringsReadAsText || !onlyTranslatedStatements(batch->stmts, numbersRead)) return;
    const bool byStrings = frame.numbersReadAsText || numbersRead;
    const bool hasStrings = std::any_of(batch->literals.spans.begin(), batch->literals.spans.end(), [](const LiteralSpan& l) { return !l.number; });
    if (byStrings && !hasStrings) return;  // its text is its shape
    batch->shape = std::move(shapes[byStrings ? 1 : 0]);
    rememberParse(batch->shape, batch);
}

void Session::runList(const std::vector<StmtP>& stmts, std::string_view text, BatchState& state, Frame& frame, bool topLevel) {
    std::size_t last = stmts.size();
    while (last > 0 && stmts[last - 1]->kind == SK::Empty) --last;
    for (std::size_t i = 0; i < stmts.size() && !state.returned; ++i) run(*stmts[i], text, state, frame, topLevel && i + 1 == last);
}

SqlError Session::mapError(const std::string& message, const Translation* t) const {
    auto object = [&](const TableDef& d) { return d.database + "." + d.schema + "." + d.name; };
    if (t && t->target) {
        const TableDef& d = *t->target;
        if (message.rfind("UNIQUE constraint failed", 0) == 0 || message.rfind("PRIMARY KEY constraint failed", 0) == 0) {
            // SQLite names the columns ("UNIQUE constraint failed: dbo$t.a, dbo$t.b"): others than
            // the primary key's are those of a unique index.
            std::string keyColumns;
            for (const auto& k : d.pkColumns) keyColumns += (keyColumns.empty() ? "" : ", ") + d.sqliteName + "." + k;
            const std::size_t colon = message.find(": ");
            if (colon != std::string::npos && !equalsNoCase(message.substr(colon + 2), keyColumns))
                return sqlError(msg::kUniqueIndexViolation, d.schema + "." + d.name);
            if (!d.pkName.empty())
                return sqlError(msg::kPrimaryKeyViolation, d.pkName, d.schema + "." + d.name);
        }
        if (message.rfind("NOT NULL constraint failed: ", 0) == 0) {
            std::string col = message.substr(message.rfind('.') + 1);
            return sqlError(msg::kNullNotAllowed, col, object(d), (t->dmlVerb.empty() ? "INSERT" : t->dmlVerb));
        }
    }
    return serverError(message);
}

std::int64_t Session::runWrite(const Translation& t, Frame& frame) {
    auto ps = prepare(t, frame);
    const std::int64_t totalBefore = sqlite3_total_changes64(db_);
    int rc;
    // A statement whose snapshot went stale while another connection wrote fails with BUSY at once,
    // without the busy handler; outside a transaction it changed nothing and simply runs again.
    for (int attempt = 0;; ++attempt) {
        while ((rc = sqlite3_step(ps->stmt.get())) == SQLITE_ROW) {
        }
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || inUserTransaction_ || attempt >= 300) break;
        sqlite3_reset(ps->stmt.get());
        sqlite3_sleep(10 + attempt % 50);
    }
    std::string msg = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(ps->stmt.get());
    sqlite3_clear_bindings(ps->stmt.get());
    ps->busy = false;
    if (rc != SQLITE_DONE) {
        SqlError e = mapError(msg, &t);
        if (e.number() == msg::kPrimaryKeyViolation.number && !t.duplicateProbe.empty())
            throw SqlError(std::string(e.what()) + duplicateValue(t, frame), e.number());
        throw e;
    }
    lastRowcount_ = sqlite3_changes(db_);
    // Rows changed through a view are changed by its triggers, which SQLite does not count.
    if (t.target && t.target->view) lastRowcount_ = sqlite3_total_changes64(db_) - totalBefore;
    measureWhenGrown(t, lastRowcount_);
    if (!t.ordered.empty()) releaseExhaustedOrderedSearches(t.ordered, lastRowcount_);
    return lastRowcount_;
}

// SQLite chooses between the indexes of a join by what it knows of each table's values. Without
// measurements every equality index looks alike, and an account lookup may walk all of an
// office's accounts instead of seeking the one account. Once a table has taken as many written
// rows (inserted, updated or deleted) as it held when last measured, at least kMeasureAfter,
// ANALYZE measures it again: the cost stays in proportion to the rows written, and a column that
// a day's statements fill after the rows arrive (a file number) is measured as it now is.
void Session::measureWhenGrown(const Translation& t, std::int64_t rows) {
    constexpr std::int64_t kMeasureAfter = 2000;
    if (!t.target || t.target->sqliteName.empty() || rows <= 0) return;
    const std::string table = quoteId(t.target->attachName) + "." + quoteId(t.target->sqliteName);
    TableGrowth& g = growth_[table];
    g.written += rows;
    if (g.written < std::max(kMeasureAfter, g.measured)) return;
    measure(t.target->attachName, t.target->sqliteName);
}

void Session::measure(const std::string& attachName, const std::string& sqliteName) {
    const std::string table = quoteId(attachName) + "." + quoteId(sqliteName);
    // Only a speed-up: a failure (a locked file) leaves the plans as they were.
    if (sqlite3_exec(db_, ("ANALYZE " + table).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return;
    TableGrowth& g = growth_[table];
    g.written = 0;
    g.measured = 0;
    // Each index's measurement starts with its row count; a partial index holds fewer rows.
    Statement stat;
    const std::string sql = "SELECT max(CAST(stat AS INTEGER)) FROM " + quoteId(attachName) + ".sqlite_stat1 WHERE tbl = ?1";
    if (stat.prepare(db_, sql) != SQLITE_OK) return;
    sqlite3_bind_text(stat.get(), 1, sqliteName.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stat.get()) == SQLITE_ROW) g.measured = sqlite3_column_int64(stat.get(), 0);
}

std::string Session::duplicateValue(const Translation& t, Frame& frame) {
    Translation probe;
    probe.sql = t.duplicateProbe;
    probe.params = t.params;
    try {
        auto ps = prepare(probe, frame);
        std::string text;
        if (sqlite3_step(ps->stmt.get()) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(ps->stmt.get()); ++i) {
                const unsigned char* v = sqlite3_column_text(ps->stmt.get(), i);
                text += (i ? ", " : "") + (v ? std::string(reinterpret_cast<const char*>(v)) : std::string("<NULL>"));
            }
            text = " The duplicate key value is (" + text + ").";
        }
        sqlite3_reset(ps->stmt.get());
        ps->busy = false;
        return text;
    } catch (const SqlError&) {
        return {};
    }
}

void Session::runSelect(const Translation& t, BatchState& state, Frame& frame, bool lastOfBatch) {
    auto ps = prepare(t, frame);
    Translation copy;
    copy.target = t.target;
    auto mapper = [this, copy](const std::string& m) { return mapError(m, &copy); };
    auto rs = std::make_unique<StreamedResultSet>(ps, t.columns, mapper);
    if (state.wantAll && lastOfBatch) {
        state.all.push_back(std::move(rs));
        return;
    }
    if (state.wantRows && !state.first && lastOfBatch) {
        state.first = std::move(rs);
        return;
    }
    std::vector<std::vector<Value>> rows;
    std::int64_t n = 0;
    bool keep = state.wantAll || (state.wantRows && !state.first);
    while (rs->next()) {
        ++n;
        if (!keep) continue;
        std::vector<Value> row;
        for (std::size_t i = 0; i < t.columns.size(); ++i) row.push_back(rs->at(i));
        rows.push_back(std::move(row));
    }
    lastRowcount_ = n;
    if (keep) {
        std::vector<std::string> names;
        for (const auto& c : t.columns) names.push_back(c.name);
        auto materialized = std::make_unique<MaterializedResultSet>(std::move(names), std::move(rows));
        if (state.wantAll) state.all.push_back(std::move(materialized));
        else state.first = std::move(materialized);
    }
}

Cell Session::evalScalar(const Expr& e, Frame& frame, const SqlType* target) {
    Translator tr = translator(frame, nullptr, true);
    Translation t = tr.scalar(e, target);
    auto ps = prepare(t, frame);
    Cell c;
    int rc = sqlite3_step(ps->stmt.get());
    std::string msg = rc == SQLITE_ROW || rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    if (rc == SQLITE_ROW) {
        c.type = sqlite3_column_type(ps->stmt.get(), 0);
        if (c.type == SQLITE_INTEGER) c.i = sqlite3_column_int64(ps->stmt.get(), 0);
        else if (c.type == SQLITE_FLOAT) c.d = sqlite3_column_double(ps->stmt.get(), 0);
        else if (c.type == SQLITE_TEXT || c.type == SQLITE_BLOB) {
            const char* p = static_cast<const char*>(sqlite3_column_blob(ps->stmt.get(), 0));
            c.s.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(ps->stmt.get(), 0)));
        }
    }
    sqlite3_reset(ps->stmt.get());
    sqlite3_clear_bindings(ps->stmt.get());
    ps->busy = false;
    if (!msg.empty()) throw mapError(msg, nullptr);
    return c;
}

bool Session::evalCondition(const Expr& e, Frame& frame) {
    Cell c = evalScalar(e, frame);
    return c.type == SQLITE_INTEGER && c.i != 0;
}

void Session::assignFromSelect(const Query& q, Frame& frame) {
    Translator tr = translator(frame, nullptr, true);
    std::vector<std::string> vars;
    Translation t = tr.assignmentSelect(q, vars);
    for (std::size_t i = 0; i < vars.size(); ++i) {
        if (!frame.types.count(vars[i])) throw sqlError(msg::kUndeclaredVariable, vars[i]);
        t.columns[i].type = frame.types[vars[i]];
    }
    auto ps = prepare(t, frame);
    int rc;
    std::int64_t n = 0;
    std::vector<Cell> last(vars.size());
    while ((rc = sqlite3_step(ps->stmt.get())) == SQLITE_ROW) {
        ++n;
        for (std::size_t i = 0; i < vars.size(); ++i) {
            Cell c;
            int col = static_cast<int>(i);
            c.type = sqlite3_column_type(ps->stmt.get(), col);
            if (c.type == SQLITE_INTEGER) c.i = sqlite3_column_int64(ps->stmt.get(), col);
            else if (c.type == SQLITE_FLOAT) c.d = sqlite3_column_double(ps->stmt.get(), col);
            else if (c.type != SQLITE_NULL) {
                const char* p = static_cast<const char*>(sqlite3_column_blob(ps->stmt.get(), col));
                c.s.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(ps->stmt.get(), col)));
            }
            last[i] = c;
        }
    }
    std::string msg = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(ps->stmt.get());
    sqlite3_clear_bindings(ps->stmt.get());
    ps->busy = false;
    if (!msg.empty()) throw mapError(msg, nullptr);
    if (n > 0)
        for (std::size_t i = 0; i < vars.size(); ++i) frame.values[vars[i]] = last[i];
    lastRowcount_ = n;
}

void Session::beginTransaction() {
    if (inUserTransaction_) throw SqlError("A transaction is already open on this connection.");
    // A transaction may make a ##table, and nothing can be attached within one. Should tempdb not
    // open, only a statement that names it fails.
    try {
        catalog_->attachNameOf("tempdb");
    } catch (const SqlError&) {
    }
    beginWrite(db_);
    inUserTransaction_ = true;
}

void Session::commit() {
    if (!inUserTransaction_) throw sqlError(msg::kCommitWithoutBegin);
    inUserTransaction_ = false;
    execSql(db_, "COMMIT");
}

void Session::rollback() {
    if (!inUserTransaction_) throw sqlError(msg::kRollbackWithoutBegin);
    inUserTransaction_ = false;
    execSql(db_, "ROLLBACK");
    catalog_->invalidate();
    forgetTranslations();
}

void Session::inTransaction(const std::function<void()>& work) {
    bool nested = inUserTransaction_;
    if (nested) execSql(db_, "SAVEPOINT tsql_statement");
    else beginWrite(db_);
    try {
        work();
        execSql(db_, nested ? "RELEASE tsql_statement" : "COMMIT");
    } catch (...) {
        sqlite3_exec(db_, nested ? "ROLLBACK TO tsql_statement; RELEASE tsql_statement" : "ROLLBACK", nullptr, nullptr, nullptr);
        catalog_->invalidate();
        forgetTranslations();
        throw;
    }
}

void Session::run(const Stmt& s, std::string_view text, BatchState& state, Frame& frame, bool lastOfBatch) {
    if (s.kind != SK::Empty && s.kind != SK::Block) {
        catalog_->beginStatement(currentAttach_);
        if (catalog_->refresh()) forgetTranslations();
    }
    switch (s.kind) {
        case SK::Empty: case SK::Reconfigure: case SK::Print: return;
        case SK::SetOption: {
            // Options that would change what statements mean are refused unless they keep the
            // server's fixed behaviour (mdy dates, ANSI NULLs, NULL-yielding concatenation).
            const auto& o = s.as<SetOptionStmt>();
            bool keeps = true;
            if (o.option == "dateformat") keeps = o.value == "mdy";
            else if (o.option == "ansi_nulls" || o.option == "concat_null_yields_null" || o.option == "ansi_warnings")
                keeps = o.value == "on";
            else if (o.option == "language") keeps = o.value == "us_english";
            if (!keeps) throw notSupported("SET " + o.option + " " + o.value);
            return;
        }
        case SK::Return: state.returned = true; return;
        case SK::Select: {
            const Query& q = *s.as<SelectStmt>().query;
            const SelectBlock* first = q.terms[0].block.get();
            if (first && !first->into.empty()) return selectInto(q, state, frame);
            const SelectBlock* block = q.terms.size() == 1 ? first : nullptr;
            if (block && !block->items.empty() && !block->items[0].assignVariable.empty()) return assignFromSelect(q, frame);
            const Translation& t = translate(s, text, frame);
            return runSelect(t, state, frame, lastOfBatch);
        }
        case SK::Insert: case SK::Update: case SK::Delete: case SK::CteUpdate: {
            const Translation& t = translate(s, text, frame);
            state.affected = runWrite(t, frame);
            return;
        }
        case SK::Truncate: {
            Translator tr = translator(frame);
            TableDefP def = tr.table(s.as<TruncateStmt>().target);
            if (def->sqliteName.empty()) throw sqlError(msg::kAdHocCatalogUpdate);
            if (def->view) throw sqlError(msg::kTruncateNotTable, def->name);
            execSql(db_, "DELETE FROM " + def->qualifiedSqlite());
            return;
        }
        case SK::CreateTable: return createTable(s.as<CreateTableStmt>(), frame);
        case SK::AlterTable: return alterTable(s.as<AlterTableStmt>(), frame);
        case SK::DropTable: return dropTable(s.as<DropTableStmt>(), frame);
        case SK::CreateView: return createView(s.as<CreateViewStmt>(), frame);
        case SK::DropView: return dropView(s.as<DropViewStmt>(), frame);
        case SK::CreateIndex: return createIndex(s.as<CreateIndexStmt>(), frame);
        case SK::DropIndex: return dropIndex(s.as<DropIndexStmt>(), frame);
        case SK::CreateDatabase: return createDatabase(s.as<CreateDatabaseStmt>().database);
        case SK::SetRowcount: {
            Cell c = evalScalar(*s.as<SetRowcountStmt>().count, frame, nullptr);
            rowcount_ = c.type == SQLITE_INTEGER ? c.i : 0;
            if (rowcount_ < 0) rowcount_ = 0;
            return;
        }
        case SK::SetVariable: {
            const auto& set = s.as<SetVariableStmt>();
            std::string v = lowerAscii(set.variable);
            if (!frame.types.count(v)) throw sqlError(msg::kUndeclaredVariable, set.variable);
            frame.values[v] = evalScalar(*set.value, frame, &frame.types[v]);
            return;
        }
        case SK::Declare: {
            const auto& d = s.as<DeclareStmt>();
            for (const auto& [name, type] : d.declarations) {
                std::string v = lowerAscii(name);
                if (frame.types.count(v))
                    throw sqlError(msg::kVariableDeclaredTwice, name);
                frame.types[v] = typeFromName(type.name, type.arg1, type.arg2, type.hasArg1, type.hasArg2);
                frame.values[v] = Cell{};
            }
            for (const auto& b : d.initialisers) run(*b, text, state, frame, false);
            return;
        }
        case SK::If: {
            const auto& i = s.as<IfStmt>();
            if (evalCondition(*i.condition, frame)) run(*i.then, text, state, frame, lastOfBatch);
            else if (i.otherwise) run(*i.otherwise, text, state, frame, lastOfBatch);
            return;
        }
        case SK::Block: {
            const auto& body = s.as<BlockStmt>().body;
            for (std::size_t i = 0; i < body.size() && !state.returned; ++i) run(*body[i], text, state, frame, false);
            return;
        }
        case SK::ExecString: {
            Cell c = evalScalar(*s.as<ExecStringStmt>().text, frame);
            std::string inner = c.s;
            std::string savedDb = currentAttach_;
            Frame innerFrame;
            BatchState innerState;
            innerState.wantRows = state.wantRows && !state.first;
            innerState.wantAll = state.wantAll;
            try {
                std::vector<Token> tokens = tokenize(inner);
                const BatchLiterals literals = findLiterals(inner, tokens);
                std::vector<StmtP> stmts = parseBatch(inner, std::move(tokens));
                innerFrame.literals = &literals;
                runList(stmts, inner, innerState, innerFrame, false);
            } catch (...) {
                currentAttach_ = savedDb;
                throw;
            }
            currentAttach_ = savedDb;
            if (innerState.first && !state.first) state.first = std::move(innerState.first);
            for (auto& r : innerState.all) state.all.push_back(std::move(r));
            if (innerState.affected >= 0) state.affected = innerState.affected;
            return;
        }
        case SK::Exec: return procedure(s.as<ExecStmt>(), frame);
        case SK::Use: return use(s.as<UseStmt>().database);
        case SK::CreateUser: return inTransaction([&] { createUser(s.as<CreateUserStmt>()); });
        case SK::AlterUser: return inTransaction([&] { alterUser(s.as<AlterUserStmt>()); });
    }
}

// ---------------------------------------------------------------------------------------------
}  // namespace tavrine::sql::embedded
