#include "sql/embedded/Session.h"

#include "sql/embedded/ServerErrors.h"

#include <algorithm>
#include <functional>

#include "sql/SqlError.h"
#include "sql/embedded/DatabaseNames.h"
#include "sql/embedded/EmbeddedServer.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/LiftedLiterals.h"
#include "sql/embedded/Parser.h"
#include "sql/embedded/ServerErrors.h"
#include "sql/embedded/ServerSettings.h"
#include "sql/embedded/SqliteUtil.h"
#include "sql/embedded/runtime/Runtime.h"

namespace tavrine::sql::embedded {

constexpr const char* kDefaultProductVersion = "10.50.1600.1";

struct PreparedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
    ~PreparedStatement() { sqlite3_finalize(stmt); }
};

namespace {

const char* kMasterTables =
    "CREATE TABLE IF NOT EXISTS main._tsql_databases(name TEXT COLLATE TSQL_CI PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS main._tsql_logins(name TEXT COLLATE TSQL_CI PRIMARY KEY, password TEXT,"
    " default_db TEXT COLLATE TSQL_CI, language TEXT COLLATE TSQL_CI, sid BLOB);"
    "CREATE TABLE IF NOT EXISTS main._tsql_settings(name TEXT PRIMARY KEY, value TEXT);"
    "INSERT OR IGNORE INTO main._tsql_databases(name) VALUES ('master');"
    "INSERT OR IGNORE INTO main._tsql_logins VALUES ('sa', '', 'master', 'us_english', x'01');";

std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "0x";
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

Value valueOf(sqlite3_stmt* st, int i, const SqlType& t) {
    int type = sqlite3_column_type(st, i);
    if (type == SQLITE_NULL) return Value::null();
    auto text = [&] {
        const unsigned char* p = sqlite3_column_text(st, i);
        return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
    };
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
        return Value::text(hexOf(std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)))));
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
        int rc = sqlite3_step(st_->stmt);
        if (rc == SQLITE_ROW) {
            for (std::size_t i = 0; i < names_.size(); ++i) row_[i] = valueOf(st_->stmt, static_cast<int>(i), types_[i]);
            return true;
        }
        std::string msg = rc == SQLITE_DONE ? "" : sqlite3_errmsg(sqlite3_db_handle(st_->stmt));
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
        sqlite3_reset(st_->stmt);
        sqlite3_clear_bindings(st_->stmt);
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

// A DEFAULT as SQL Server keeps it: in parentheses, numbers in two pairs ("('x')", "((0))").
std::string normalizedDefault(std::string text) {
    if (text.empty()) return text;
    auto balancedOuter = [](const std::string& t) {
        if (t.size() < 2 || t.front() != '(' || t.back() != ')') return false;
        int depth = 0;
        bool quoted = false;
        for (std::size_t i = 0; i < t.size(); ++i) {
            char c = t[i];
            if (c == '\'') quoted = !quoted;
            if (quoted) continue;
            if (c == '(') ++depth;
            if (c == ')' && --depth == 0 && i + 1 < t.size()) return false;
        }
        return true;
    };
    while (balancedOuter(text)) text = text.substr(1, text.size() - 2);
    bool number = !text.empty() && text.find_first_not_of("0123456789.-+") == std::string::npos;
    return number ? "((" + text + "))" : "(" + text + ")";
}

std::string tempDbUri(const std::filesystem::path& folder) {
    std::size_t h = std::hash<std::string>{}(std::filesystem::absolute(folder).lexically_normal().string());
    return "file:tavrine_tempdb_" + std::to_string(h) + "?mode=memory&cache=shared";
}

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
    if (sqlite3_open_v2(master.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw fileError(master, msg);
    }
    try {
        sqlite3_busy_timeout(db_, 30000);
        runtime::registerRuntime(db_);
        useWriteAheadLog(db_, "main");
        // WAL with NORMAL sync: a commit is durable at the next checkpoint; no corruption on power loss.
        execSql(db_, "PRAGMA synchronous=NORMAL");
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
        execSql(db_, "ATTACH DATABASE " + quoteText(tempDbUri(folder_)) + " AS tempdb");
        catalog_->registerAttached("tempdb", "tempdb");
        catalog_->createCatalogTables("tempdb");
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
    if (inUserTransaction_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inUserTransaction_ = false;
    prepared_.clear();
    forgetTranslations();
    catalog_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Session::login(std::string_view name, std::string_view password) {
    Prepared q(db_, "SELECT password FROM main._tsql_logins WHERE name = ?1");
    q.bind(1, std::string(name));
    if (!q.step() || q.text(0) != password) throw SqlError("Login failed for user '" + std::string(name) + "'.", 18456);
}

void Session::use(const std::string& database) {
    auto a = catalog_->attachNameOf(database);
    if (!a) throw SqlError("Database '" + database + "' does not exist. Make sure that the name is entered correctly.", 911);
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

// Statement texts are cache keys; the program repeats short statements, while long ones (the
// multi-row inserts that load data) never come twice and would only hold memory.
constexpr std::size_t kLargestCachedText = 16 * 1024;
constexpr std::size_t kTranslationBudget = 8 * 1024 * 1024;

bool worthCaching(std::string_view text) { return text.size() <= kLargestCachedText; }

}  // namespace

void Session::runBatch(std::string_view text, BatchState& state, Frame& frame) {
    std::string key(text);
    std::shared_ptr<std::vector<StmtP>> stmts;
    if (auto it = parsed_.find(key); it != parsed_.end()) {
        stmts = it->second;
    } else {
        stmts = std::make_shared<std::vector<StmtP>>(parseBatch(text));
        if (worthCaching(key)) {
            if (parsed_.size() > 500) parsed_.clear();
            parsed_[key] = stmts;
        }
    }
    runList(*stmts, text, state, frame, true);
}

void Session::runList(const std::vector<StmtP>& stmts, std::string_view text, BatchState& state, Frame& frame, bool topLevel) {
    std::size_t last = stmts.size();
    while (last > 0 && stmts[last - 1]->kind == SK::Empty) --last;
    for (std::size_t i = 0; i < stmts.size() && !state.returned; ++i) run(*stmts[i], text, state, frame, topLevel && i + 1 == last);
}

Translator Session::translator(Frame& frame, const std::map<std::size_t, int>* literals) {
    TranslationContext ctx;
    ctx.literals = literals;
    ctx.currentAttach = currentAttach_;
    ctx.variables = &frame.types;
    ctx.rowcount = rowcount_;
    return Translator(*catalog_, ctx);
}

const Translation& Session::translate(const Stmt& s, std::string_view text, Frame& frame) {
    const std::string_view statement = text.substr(s.begin, s.end - s.begin);
    std::string context = '\x1f' + currentAttach_ + '\x1f' + std::to_string(rowcount_);
    if (statement.find('@') != std::string_view::npos)
        for (const auto& [n, t] : frame.types) context += '\x1f' + n + ':' + t.name();
    std::string key = std::string(statement) + context;
    if (auto it = translations_.find(key); it != translations_.end()) return it->second;
    // Statements that differ only in string literals share the translation of their shape.
    std::optional<LiftedLiterals> lifted;
    if (worthCaching(statement)) lifted = liftLiterals(statement, s.begin);
    if (lifted) {
        for (std::size_t i = 0; i < lifted->values.size(); ++i)
            frame.values[literalParameter(static_cast<int>(i))] = Cell{SQLITE_TEXT, 0, 0, lifted->values[i]};
        key = '\x02' + lifted->shape + context;
        if (auto it = translations_.find(key); it != translations_.end()) return it->second;
    }
    auto translateWith = [&](const std::map<std::size_t, int>* literals, std::size_t& liftedCount) {
        Translator tr = translator(frame, literals);
        Translation t;
        switch (s.kind) {
            case SK::Select: t = tr.select(*s.query); break;
            case SK::Insert: t = tr.insert(s); break;
            case SK::Update: t = tr.update(s); break;
            case SK::Delete: t = tr.remove(s); break;
            case SK::CteUpdate: t = tr.cteUpdate(s); break;
            default: throw SqlError("Incorrect syntax.", 102);
        }
        t.searched = tr.searchedColumns();
        t.ordered = tr.orderedSearches();
        liftedCount = tr.liftedLiterals();
        return t;
    };
    std::size_t liftedCount = 0;
    Translation t = translateWith(lifted ? &lifted->byOffset : nullptr, liftedCount);
    if (lifted && liftedCount != lifted->values.size()) {
        // A literal the translation read as text (a type name, a date part): its value is part of
        // the meaning, so this statement is cached by its own text.
        t = translateWith(nullptr, liftedCount);
        key = std::string(statement) + context;
    }
    supportSearches(t.searched);
    supportOrderedSearches(t.ordered);
    std::size_t bytes = key.size() + t.sql.size();
    if (translations_.size() > 2000 || translationBytes_ + bytes > kTranslationBudget) {
        translations_.clear();
        translationBytes_ = 0;
    }
    translationBytes_ += bytes;
    return translations_[key] = std::move(t);
}

// Keeps an index on every column statements search by equality, so that they seek instead of
// scanning. The indexes are the server's own: the catalog views never list them. A table rebuild
// drops them; the schema change clears `supported_`, and the next search makes them again.
void Session::supportSearches(const std::vector<SearchedColumn>& columns) {
    for (const auto& c : columns) {
        if (!supported_.insert(lowerAscii(c.attachName + "." + c.sqliteName + "." + c.column)).second) continue;
        std::string sql = "CREATE INDEX IF NOT EXISTS " + quoteId(c.attachName) + "." + quoteId("ix$" + c.sqliteName + "$" + c.column) +
                          " ON " + quoteId(c.sqliteName) + "(" + quoteId(c.column) + ")";
        // Only a speed-up: a failure (a locked or read-only file) leaves the statement to scan.
        sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
}

void Session::supportOrderedSearches(const std::vector<OrderedSearch>& searches) {
    for (const auto& o : searches) {
        std::string name = "ix$" + o.sqliteName, columns, rows;
        for (const auto& c : o.columns) {
            name += "$" + c;
            columns += (columns.empty() ? "" : ", ") + quoteId(c);
        }
        for (const auto& c : o.nullColumns) {
            name += "$null$" + c;
            rows += (rows.empty() ? " WHERE " : " AND ") + quoteId(c) + " IS NULL";
        }
        if (!supported_.insert(lowerAscii(o.attachName + "." + name)).second) continue;
        std::string sql = "CREATE INDEX IF NOT EXISTS " + quoteId(o.attachName) + "." + quoteId(name) + " ON " + quoteId(o.sqliteName) +
                          "(" + columns + ")" + rows;
        sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);  // only a speed-up, as above
    }
}

void Session::forgetTranslations() {
    translations_.clear();
    translationBytes_ = 0;
    supported_.clear();
}

std::shared_ptr<PreparedStatement> Session::prepare(const Translation& t, Frame& frame) {
    std::shared_ptr<PreparedStatement> ps;
    auto it = prepared_.find(t.sql);
    if (it != prepared_.end() && !it->second->busy) {
        ps = it->second;
    } else {
        ps = std::make_shared<PreparedStatement>();
        if (sqlite3_prepare_v2(db_, t.sql.c_str(), static_cast<int>(t.sql.size()), &ps->stmt, nullptr) != SQLITE_OK)
            throw mapError(sqlite3_errmsg(db_), &t);
        if (it == prepared_.end() && worthCaching(t.sql)) {
            if (prepared_.size() > 500) prepared_.clear();
            prepared_[t.sql] = ps;
        }
    }
    for (std::size_t i = 0; i < t.params.size(); ++i) {
        int idx = static_cast<int>(i + 1);
        const std::string& name = t.params[i];
        if (name == "@@rowcount") { sqlite3_bind_int64(ps->stmt, idx, lastRowcount_); continue; }
        if (name == "@@identity" || name == "@@spid") { sqlite3_bind_int64(ps->stmt, idx, name == "@@spid" ? 51 : 0); continue; }
        auto v = frame.values.find(name);
        if (v == frame.values.end() || v->second.type == SQLITE_NULL) sqlite3_bind_null(ps->stmt, idx);
        else if (v->second.type == SQLITE_INTEGER) sqlite3_bind_int64(ps->stmt, idx, v->second.i);
        else if (v->second.type == SQLITE_FLOAT) sqlite3_bind_double(ps->stmt, idx, v->second.d);
        else if (v->second.type == SQLITE_BLOB) sqlite3_bind_blob(ps->stmt, idx, v->second.s.data(), static_cast<int>(v->second.s.size()), SQLITE_TRANSIENT);
        else sqlite3_bind_text(ps->stmt, idx, v->second.s.data(), static_cast<int>(v->second.s.size()), SQLITE_TRANSIENT);
    }
    ps->busy = true;
    return ps;
}

SqlError Session::mapError(const std::string& message, const Translation* t) const {
    auto object = [&](const TableDef& d) { return d.database + "." + d.schema + "." + d.name; };
    if (t && t->target) {
        const TableDef& d = *t->target;
        if (message.rfind("UNIQUE constraint failed", 0) == 0 || message.rfind("PRIMARY KEY constraint failed", 0) == 0) {
            if (!d.pkName.empty())
                return SqlError("Violation of PRIMARY KEY constraint '" + d.pkName + "'. Cannot insert duplicate key in object '" +
                                d.schema + "." + d.name + "'.", 2627);
        }
        if (message.rfind("NOT NULL constraint failed: ", 0) == 0) {
            std::string col = message.substr(message.rfind('.') + 1);
            return SqlError("Cannot insert the value NULL into column '" + col + "', table '" + object(d) +
                                "'; column does not allow nulls. " + (t->dmlVerb.empty() ? "INSERT" : t->dmlVerb) + " fails.",
                            515);
        }
    }
    return serverError(message);
}

std::int64_t Session::runWrite(const Translation& t, Frame& frame) {
    auto ps = prepare(t, frame);
    int rc;
    // A statement whose snapshot went stale while another connection wrote fails with BUSY at once,
    // without the busy handler; outside a transaction it changed nothing and simply runs again.
    for (int attempt = 0;; ++attempt) {
        while ((rc = sqlite3_step(ps->stmt)) == SQLITE_ROW) {
        }
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || inUserTransaction_ || attempt >= 300) break;
        sqlite3_reset(ps->stmt);
        sqlite3_sleep(10 + attempt % 50);
    }
    std::string msg = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(ps->stmt);
    sqlite3_clear_bindings(ps->stmt);
    ps->busy = false;
    if (rc != SQLITE_DONE) {
        SqlError e = mapError(msg, &t);
        if (e.number() == 2627 && !t.duplicateProbe.empty()) throw SqlError(std::string(e.what()) + duplicateValue(t, frame), 2627);
        throw e;
    }
    lastRowcount_ = sqlite3_changes(db_);
    return lastRowcount_;
}

std::string Session::duplicateValue(const Translation& t, Frame& frame) {
    Translation probe;
    probe.sql = t.duplicateProbe;
    probe.params = t.params;
    try {
        auto ps = prepare(probe, frame);
        std::string text;
        if (sqlite3_step(ps->stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(ps->stmt); ++i) {
                const unsigned char* v = sqlite3_column_text(ps->stmt, i);
                text += (i ? ", " : "") + (v ? std::string(reinterpret_cast<const char*>(v)) : std::string("<NULL>"));
            }
            text = " The duplicate key value is (" + text + ").";
        }
        sqlite3_reset(ps->stmt);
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
    Translator tr = translator(frame);
    Translation t = tr.scalar(e);
    if (target) {
        t.sql = "SELECT " + Translator::castSql(t.sql.substr(7), t.columns[0].type, *target);
        t.columns[0].type = *target;
    }
    auto ps = prepare(t, frame);
    Cell c;
    int rc = sqlite3_step(ps->stmt);
    std::string msg = rc == SQLITE_ROW || rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    if (rc == SQLITE_ROW) {
        c.type = sqlite3_column_type(ps->stmt, 0);
        if (c.type == SQLITE_INTEGER) c.i = sqlite3_column_int64(ps->stmt, 0);
        else if (c.type == SQLITE_FLOAT) c.d = sqlite3_column_double(ps->stmt, 0);
        else if (c.type == SQLITE_TEXT || c.type == SQLITE_BLOB) {
            const char* p = static_cast<const char*>(sqlite3_column_blob(ps->stmt, 0));
            c.s.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(ps->stmt, 0)));
        }
    }
    sqlite3_reset(ps->stmt);
    sqlite3_clear_bindings(ps->stmt);
    ps->busy = false;
    if (!msg.empty()) throw mapError(msg, nullptr);
    return c;
}

bool Session::evalCondition(const Expr& e, Frame& frame) {
    Cell c = evalScalar(e, frame);
    return c.type == SQLITE_INTEGER && c.i != 0;
}

void Session::assignFromSelect(const Query& q, Frame& frame) {
    Translator tr = translator(frame);
    std::vector<std::string> vars;
    Translation t = tr.assignmentSelect(q, vars);
    for (std::size_t i = 0; i < vars.size(); ++i) {
        if (!frame.types.count(vars[i])) throw SqlError("Must declare the scalar variable \"" + vars[i] + "\".", 137);
        t.columns[i].type = frame.types[vars[i]];
    }
    auto ps = prepare(t, frame);
    int rc;
    std::int64_t n = 0;
    std::vector<Cell> last(vars.size());
    while ((rc = sqlite3_step(ps->stmt)) == SQLITE_ROW) {
        ++n;
        for (std::size_t i = 0; i < vars.size(); ++i) {
            Cell c;
            int col = static_cast<int>(i);
            c.type = sqlite3_column_type(ps->stmt, col);
            if (c.type == SQLITE_INTEGER) c.i = sqlite3_column_int64(ps->stmt, col);
            else if (c.type == SQLITE_FLOAT) c.d = sqlite3_column_double(ps->stmt, col);
            else if (c.type != SQLITE_NULL) {
                const char* p = static_cast<const char*>(sqlite3_column_blob(ps->stmt, col));
                c.s.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(ps->stmt, col)));
            }
            last[i] = c;
        }
    }
    std::string msg = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(ps->stmt);
    sqlite3_clear_bindings(ps->stmt);
    ps->busy = false;
    if (!msg.empty()) throw mapError(msg, nullptr);
    if (n > 0)
        for (std::size_t i = 0; i < vars.size(); ++i) frame.values[vars[i]] = last[i];
    lastRowcount_ = n;
}

void Session::beginTransaction() {
    if (inUserTransaction_) throw SqlError("A transaction is already open on this connection.");
    beginWrite(db_);
    inUserTransaction_ = true;
}

void Session::commit() {
    if (!inUserTransaction_) throw SqlError("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION.", 3902);
    inUserTransaction_ = false;
    execSql(db_, "COMMIT");
}

void Session::rollback() {
    if (!inUserTransaction_) throw SqlError("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.", 3903);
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

void Session::selectInto(const Query& q, BatchState& state, Frame& frame) {
    const SelectBlock* block = q.terms[0].block.get();
    Translator tr = translator(frame);
    TableDef def = tr.newTableName(block->into);
    if (catalog_->find(def.attachName, def.schema, def.name))
        throw SqlError("There is already an object named '" + def.name + "' in the database.", 2714);
    Translation t = tr.selectInto(q, def);
    inTransaction([&] {
        execSql(db_, Catalog::createSql(def));
        catalog_->store(def);
        state.affected = runWrite(t, frame);
    });
}

void Session::createTable(const Stmt& s, Frame& frame) {
    Translator tr = translator(frame);
    TableDef def = tr.newTableName(s.target);
    if (catalog_->find(def.attachName, def.schema, def.name))
        throw SqlError("There is already an object named '" + def.name + "' in the database.", 2714);
    for (const auto& c : s.columnDefs) {
        ColumnInfo ci;
        ci.name = c.name;
        ci.type = typeFromName(c.type.name, c.type.arg1, c.type.arg2, c.type.hasArg1, c.type.hasArg2);
        ci.nullable = !c.notNull && !c.primaryKey;
        ci.defaultSql = normalizedDefault(c.defaultText);
        if (def.column(c.name))
            throw SqlError("Column names in each table must be unique. Column name '" + c.name + "' in table '" + def.name + "' is specified more than once.", 2705);
        def.columns.push_back(ci);
        if (c.primaryKey) def.pkColumns.push_back(c.name);
    }
    if (!s.keyColumns.empty()) {
        if (!def.pkColumns.empty()) throw SqlError("Cannot add multiple PRIMARY KEY constraints to table '" + def.name + "'.", 8110);
        def.pkColumns = s.keyColumns;
    }
    for (auto& k : def.pkColumns) {
        bool found = false;
        for (auto& c : def.columns)
            if (equalsNoCase(c.name, k)) { c.nullable = false; k = c.name; found = true; }
        if (!found) throw SqlError("Column name '" + k + "' does not exist in the target table or view.", 1911);
    }
    if (!def.pkColumns.empty()) def.pkName = s.constraintName.empty() ? "PK__" + def.name : s.constraintName;
    inTransaction([&] {
        execSql(db_, Catalog::createSql(def));
        catalog_->store(def);
    });
}

void Session::rebuild(const TableDef& oldDef, const TableDef& newDef, const std::map<std::string, std::string>& newDefaults) {
    std::string tmp = newDef.sqliteName + "$rebuild";
    std::string cols, vals;
    for (const auto& c : newDef.columns) {
        cols += (cols.empty() ? "" : ", ") + quoteId(c.name);
        const ColumnInfo* old = oldDef.column(c.name);
        std::string v;
        if (old) {
            v = Translator::assignSql(quoteId(old->name), old->type, c.type);
        } else if (auto d = newDefaults.find(lowerAscii(c.name)); d != newDefaults.end()) {
            v = d->second;
        } else {
            v = "NULL";
        }
        vals += (vals.empty() ? "" : ", ") + v;
    }
    inTransaction([&] {
        execSql(db_, Catalog::createSql(newDef, tmp));
        execSql(db_, "INSERT INTO " + quoteId(newDef.attachName) + "." + quoteId(tmp) + " (" + cols + ") SELECT " + vals +
                         " FROM " + oldDef.qualifiedSqlite());
        execSql(db_, "DROP TABLE " + oldDef.qualifiedSqlite());
        execSql(db_, "ALTER TABLE " + quoteId(newDef.attachName) + "." + quoteId(tmp) + " RENAME TO " + quoteId(newDef.sqliteName));
        catalog_->erase(oldDef);
        catalog_->store(newDef);
    });
}

void Session::alterTable(const Stmt& s, Frame& frame) {
    Translator tr = translator(frame);
    TableDefP old = tr.table(s.target);
    if (old->sqliteName.empty() || old->sqliteName[0] == '_') throw SqlError("Ad hoc updates to system catalogs are not allowed.", 259);
    TableDef def = *old;
    std::map<std::string, std::string> defaults;
    if (s.action == "add") {
        for (const auto& c : s.columnDefs) {
            if (def.column(c.name))
                throw SqlError("Column names in each table must be unique. Column name '" + c.name + "' in table '" + def.name + "' is specified more than once.", 2705);
            ColumnInfo ci;
            ci.name = c.name;
            ci.type = typeFromName(c.type.name, c.type.arg1, c.type.arg2, c.type.hasArg1, c.type.hasArg2);
            ci.nullable = !c.notNull;
            ci.defaultSql = normalizedDefault(c.defaultText);
            if (!c.defaultText.empty()) {
                ExprP e = parseExpression(c.defaultText);
                Translation v = tr.scalar(*e);
                defaults[lowerAscii(c.name)] = Translator::assignSql(v.sql.substr(7), v.columns[0].type, ci.type);
            }
            def.columns.push_back(ci);
        }
    } else if (s.action == "alter") {
        const auto& c = s.columnDefs.at(0);
        bool found = false;
        for (auto& col : def.columns) {
            if (!equalsNoCase(col.name, c.name)) continue;
            col.type = typeFromName(c.type.name, c.type.arg1, c.type.arg2, c.type.hasArg1, c.type.hasArg2);
            col.nullable = !c.notNull;
            found = true;
        }
        if (!found) throw SqlError("Cannot find the object \"" + def.name + "\" because it does not exist or you do not have permissions.", 4902);
    } else if (s.action == "addpk") {
        if (!def.pkColumns.empty()) throw SqlError("Table '" + def.name + "' already has a primary key defined on it.", 1779);
        def.pkColumns.clear();
        for (const auto& k : s.keyColumns) {
            bool found = false;
            for (auto& col : def.columns)
                if (equalsNoCase(col.name, k)) { col.nullable = false; def.pkColumns.push_back(col.name); found = true; }
            if (!found) throw SqlError("Column name '" + k + "' does not exist in the target table or view.", 1911);
        }
        def.pkName = s.constraintName.empty() ? "PK__" + def.name : s.constraintName;
    } else if (s.action == "dropcolumn") {
        for (const auto& n : s.columns) {
            auto it = std::find_if(def.columns.begin(), def.columns.end(), [&](const ColumnInfo& c) { return equalsNoCase(c.name, n); });
            if (it == def.columns.end())
                throw SqlError("ALTER TABLE DROP COLUMN failed because column '" + n + "' does not exist in table '" + def.name + "'.", 4924);
            for (const auto& k : def.pkColumns)
                if (equalsNoCase(k, n))
                    throw SqlError("The object '" + def.pkName + "' is dependent on column '" + n + "'.", 5074);
            def.columns.erase(it);
        }
        if (def.columns.empty()) throw SqlError("ALTER TABLE DROP COLUMN failed because it would leave table '" + def.name + "' without columns.", 4923);
    } else if (s.action == "droppk") {
        if (def.pkName.empty() || !equalsNoCase(def.pkName, s.constraintName))
            throw SqlError("'" + s.constraintName + "' is not a constraint.", 3728);
        def.pkName.clear();
        def.pkColumns.clear();
    }
    try {
        rebuild(*old, def, defaults);
    } catch (const SqlError& e) {
        std::string m = e.what();
        if (s.action == "addpk" && m.find("UNIQUE") != std::string::npos)
            throw SqlError("The CREATE UNIQUE INDEX statement terminated because a duplicate key was found for the object name '" +
                               def.schema + "." + def.name + "' and the index name '" + def.pkName + "'.", 1505);
        if (m.rfind("NOT NULL constraint failed", 0) == 0)
            throw SqlError("ALTER TABLE only allows columns to be added that can contain nulls, or have a DEFAULT definition specified.", 4901);
        throw;
    }
}

void Session::dropTable(const Stmt& s, Frame& frame) {
    Translator tr = translator(frame);
    TableDefP def = tr.table(s.target, true);
    if (!def || def->sqliteName.empty() || def->sqliteName[0] == '_') {
        std::string full;
        for (std::size_t i = 0; i < s.target.size(); ++i) full += (i ? "." : "") + s.target[i];
        throw SqlError("Cannot drop the table '" + full + "', because it does not exist or you do not have permission.", 3701);
    }
    inTransaction([&] {
        execSql(db_, "DROP TABLE " + def->qualifiedSqlite());
        catalog_->erase(*def);
    });
}

void Session::createDatabase(const std::string& name) {
    checkDatabaseFileName(name);
    const SqlError exists("Database '" + name + "' already exists. Choose a different database name.", 1801);
    if (equalsNoCase(name, "tempdb") || equalsNoCase(name, "main") || equalsNoCase(name, "temp")) throw exists;
    if (inUserTransaction_) throw SqlError("CREATE DATABASE statement not allowed within multi-statement transaction.", 226);
    // The check and the listing are one statement, so that of several connections creating the
    // same database one creates it and the others are told it exists; they wait for its file.
    Prepared ins(db_, "INSERT INTO main._tsql_databases(name) SELECT ?1 WHERE NOT EXISTS"
                      " (SELECT 1 FROM main._tsql_databases WHERE name = ?1)");
    ins.bind(1, name);
    ins.step();
    if (sqlite3_changes(db_) == 0) throw exists;
    try {
        catalog_->attach(name, true);
    } catch (...) {
        Prepared del(db_, "DELETE FROM main._tsql_databases WHERE name = ?1");
        del.bind(1, name);
        del.step();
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
            bool keeps = true;
            if (s.action == "dateformat") keeps = s.database == "mdy";
            else if (s.action == "ansi_nulls" || s.action == "concat_null_yields_null" || s.action == "ansi_warnings")
                keeps = s.database == "on";
            else if (s.action == "language") keeps = s.database == "us_english";
            if (!keeps) throw notSupported("SET " + s.action + " " + s.database);
            return;
        }
        case SK::Return: state.returned = true; return;
        case SK::Select: {
            const SelectBlock* first = s.query->terms[0].block.get();
            if (first && !first->into.empty()) return selectInto(*s.query, state, frame);
            const SelectBlock* block = s.query->terms.size() == 1 ? first : nullptr;
            if (block && !block->items.empty() && !block->items[0].assignVariable.empty()) return assignFromSelect(*s.query, frame);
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
            TableDefP def = tr.table(s.target);
            if (def->sqliteName.empty()) throw SqlError("Ad hoc updates to system catalogs are not allowed.", 259);
            execSql(db_, "DELETE FROM " + def->qualifiedSqlite());
            return;
        }
        case SK::CreateTable: return createTable(s, frame);
        case SK::AlterTable: return alterTable(s, frame);
        case SK::DropTable: return dropTable(s, frame);
        case SK::CreateDatabase: return createDatabase(s.database);
        case SK::SetRowcount: {
            Cell c = evalScalar(*s.value, frame, nullptr);
            rowcount_ = c.type == SQLITE_INTEGER ? c.i : 0;
            if (rowcount_ < 0) rowcount_ = 0;
            return;
        }
        case SK::SetVariable: {
            std::string v = lowerAscii(s.variable);
            if (!frame.types.count(v)) throw SqlError("Must declare the scalar variable \"" + s.variable + "\".", 137);
            frame.values[v] = evalScalar(*s.value, frame, &frame.types[v]);
            return;
        }
        case SK::Declare: {
            for (const auto& [name, type] : s.declarations) {
                std::string v = lowerAscii(name);
                if (frame.types.count(v))
                    throw SqlError("The variable name '" + name + "' has already been declared. Variable names must be unique within a query batch or stored procedure.", 134);
                frame.types[v] = typeFromName(type.name, type.arg1, type.arg2, type.hasArg1, type.hasArg2);
                frame.values[v] = Cell{};
            }
            for (const auto& b : s.body) run(*b, text, state, frame, false);
            return;
        }
        case SK::If: {
            bool cond = evalCondition(*s.value, frame);
            if (cond) run(*s.body[0], text, state, frame, lastOfBatch);
            else if (s.body.size() > 1) run(*s.body[1], text, state, frame, lastOfBatch);
            return;
        }
        case SK::Block: {
            for (std::size_t i = 0; i < s.body.size() && !state.returned; ++i) run(*s.body[i], text, state, frame, false);
            return;
        }
        case SK::ExecString: {
            Cell c = evalScalar(*s.value, frame);
            std::string inner = c.s;
            std::string savedDb = currentAttach_;
            Frame innerFrame;
            BatchState innerState;
            innerState.wantRows = state.wantRows && !state.first;
            innerState.wantAll = state.wantAll;
            try {
                std::vector<StmtP> stmts = parseBatch(inner);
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
        case SK::Exec: return procedure(s, frame);
        case SK::Use: return use(s.database);
        case SK::CreateUser: case SK::AlterUser: return inTransaction([&] { userStatement(s); });
    }
}

void Session::userStatement(const Stmt& s) {
    std::string db = quoteId(currentAttach_);
    if (s.kind == SK::CreateUser) {
        Prepared q(db_, "SELECT count(*) FROM " + db + "._tsql_users WHERE name = ?1");
        q.bind(1, s.variable);
        if (q.step() && q.integer(0) > 0)
            throw SqlError("User, group, or role '" + s.variable + "' already exists in the current database.", 15023);
        std::string login = s.procedure.empty() ? s.variable : s.procedure;
        Prepared ins(db_, "INSERT INTO " + db + "._tsql_users(name, sid, uid, login, default_schema) VALUES (?1,"
                          " (SELECT sid FROM main._tsql_logins WHERE name = ?2), (SELECT ifnull(max(uid), 4) + 1 FROM " + db +
                          "._tsql_users), ?2, ?3)");
        ins.bind(1, s.variable).bind(2, login).bind(3, s.database.empty() ? std::string("dbo") : s.database);
        ins.step();
        return;
    }
    Prepared up(db_, "UPDATE " + db + "._tsql_users SET default_schema = ?2 WHERE name = ?1");
    up.bind(1, s.variable).bind(2, s.database);
    up.step();
    if (sqlite3_changes(db_) == 0)
        throw SqlError("Cannot alter the user '" + s.variable + "', because it does not exist or you do not have permission.", 15151);
}

void Session::procedure(const Stmt& s, Frame& frame) {
    std::string p = lowerAscii(s.procedure);
    std::vector<std::optional<std::string>> args;
    for (const auto& a : s.args) {
        Cell c = evalScalar(*a, frame);
        if (c.type == SQLITE_NULL) args.emplace_back(std::nullopt);
        else if (c.type == SQLITE_INTEGER) args.emplace_back(std::to_string(c.i));
        else args.emplace_back(c.s);
    }
    // Each procedure checks and then writes: it takes the write lock before its first read, so
    // that another writer is waited for (busy timeout) instead of failing the upgrade at once.
    inTransaction([&] { systemProcedure(p, s.procedure, args); });
}

void Session::systemProcedure(const std::string& p, const std::string& name, const std::vector<std::optional<std::string>>& args) {
    auto arg = [&](std::size_t i, const std::string& def = {}) -> std::string {
        return i < args.size() && args[i] ? *args[i] : def;
    };
    std::string db = quoteId(currentAttach_);
    if (p == "sp_addlogin") {
        if (args.empty()) throw SqlError("Procedure or function 'sp_addlogin' expects parameter '@loginame', which was not supplied.", 201);
        Prepared q(db_, "SELECT count(*) FROM main._tsql_logins WHERE name = ?1");
        q.bind(1, arg(0));
        if (q.step() && q.integer(0) > 0) throw SqlError("The server principal '" + arg(0) + "' already exists.", 15025);
        Prepared ins(db_, "INSERT INTO main._tsql_logins VALUES (?1, ?2, ?3, ?4, randomblob(16))");
        ins.bind(1, arg(0)).bind(2, arg(1)).bind(3, arg(2, "master")).bind(4, arg(3, "us_english"));
        ins.step();
    } else if (p == "sp_password") {
        Prepared up(db_, "UPDATE main._tsql_logins SET password = ?1 WHERE name = ?2");
        up.bind(1, arg(1)).bind(2, arg(2, "sa"));
        up.step();
    } else if (p == "sp_droplogin") {
        Prepared del(db_, "DELETE FROM main._tsql_logins WHERE name = ?1");
        del.bind(1, arg(0));
        del.step();
    } else if (p == "sp_grantdbaccess" || p == "sp_adduser") {
        std::string login = arg(0);
        std::string user = arg(1, login);
        Prepared q(db_, "SELECT count(*) FROM " + db + "._tsql_users WHERE name = ?1");
        q.bind(1, user);
        if (q.step() && q.integer(0) > 0)
            throw SqlError("User, group, or role '" + user + "' already exists in the current database.", 15023);
        Prepared l(db_, "SELECT count(*) FROM main._tsql_logins WHERE name = ?1");
        l.bind(1, login);
        if (!(l.step() && l.integer(0) > 0)) throw SqlError("'" + login + "' is not a valid login or you do not have permission.", 15007);
        Prepared ins(db_, "INSERT INTO " + db + "._tsql_users(name, sid, uid, login, default_schema) VALUES (?1,"
                          " (SELECT sid FROM main._tsql_logins WHERE name = ?2), (SELECT ifnull(max(uid), 4) + 1 FROM " + db +
                          "._tsql_users), ?2, 'dbo')");
        ins.bind(1, user).bind(2, login);
        ins.step();
        if (p == "sp_adduser" && args.size() > 2 && args[2]) {
            Prepared r(db_, "INSERT INTO " + db + "._tsql_role_members VALUES (?1, ?2)");
            r.bind(1, arg(2)).bind(2, user);
            r.step();
        }
    } else if (p == "sp_addrolemember") {
        Prepared q(db_, "SELECT count(*) FROM " + db + "._tsql_users WHERE name = ?1");
        q.bind(1, arg(1));
        if (!(q.step() && q.integer(0) > 0))
            throw SqlError("User or role '" + arg(1) + "' does not exist in this database.", 15410);
        Prepared ins(db_, "INSERT INTO " + db + "._tsql_role_members SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM " + db +
                          "._tsql_role_members WHERE role = ?1 AND member = ?2)");
        ins.bind(1, arg(0)).bind(2, arg(1));
        ins.step();
    } else if (p == "sp_change_users_login") {
        std::string action = lowerAscii(arg(0));
        if (action == "auto_fix" || action == "update_one") {
            std::string user = arg(1);
            std::string login = arg(2, user);
            Prepared up(db_, "UPDATE " + db + "._tsql_users SET login = ?2, sid = (SELECT sid FROM main._tsql_logins WHERE name = ?2)"
                             " WHERE name = ?1");
            up.bind(1, user).bind(2, login);
            up.step();
        }
    } else if (p == "sp_configure" || p == "sp_dboption") {
        // configuration options have no effect on this server
    } else {
        throw SqlError("Could not find stored procedure '" + name + "'.", 2812);
    }
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<Connection> connect(const std::filesystem::path& dataFolder, std::string_view login, std::string_view password,
                                    std::string_view database) {
    auto s = std::make_unique<Session>(dataFolder, false);
    s->login(login, password);
    try {
        s->use(std::string(database.empty() ? "master" : database));
    } catch (const SqlError&) {
        throw SqlError("Cannot open database \"" + std::string(database) + "\" requested by the login. The login failed.", 4060);
    }
    return s;
}

std::unique_ptr<Connection> openAsOwner(const std::filesystem::path& dataFolder) {
    return std::make_unique<Session>(dataFolder, true);
}

std::vector<std::unique_ptr<ResultSet>> queryAll(Connection& connection, std::string_view tsql) {
    if (auto* session = dynamic_cast<Session*>(&connection)) return session->queryAll(tsql);
    std::vector<std::unique_ptr<ResultSet>> one;
    one.push_back(connection.query(tsql));
    return one;
}

void setServerSetting(const std::filesystem::path& dataFolder, std::string_view name, std::string_view value) {
    Session s(dataFolder, true);
    Prepared q(s.handle(), "INSERT OR REPLACE INTO main._tsql_settings VALUES (lower(?1), ?2)");
    q.bind(1, std::string(name)).bind(2, std::string(value));
    q.step();
}

void setLoginPassword(const std::filesystem::path& dataFolder, std::string_view login, std::string_view password) {
    Session s(dataFolder, true);
    Prepared up(s.handle(), "UPDATE main._tsql_logins SET password = ?2 WHERE name = ?1");
    up.bind(1, std::string(login)).bind(2, std::string(password));
    up.step();
    if (sqlite3_changes(s.handle()) == 0) {
        Prepared ins(s.handle(), "INSERT INTO main._tsql_logins VALUES (?1, ?2, 'master', 'us_english', randomblob(16))");
        ins.bind(1, std::string(login)).bind(2, std::string(password));
        ins.step();
    }
}

}  // namespace tavrine::sql::embedded
