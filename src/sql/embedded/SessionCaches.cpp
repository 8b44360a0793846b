// The session's caches: translations by statement text or shape, prepared statements by SQL,
// and the supporting indexes made as statements are translated.
#include "sql/embedded/Session.h"

#include <cstdlib>

#include "sql/SqlError.h"
#include "sql/embedded/Lexer.h"
#include "sql/embedded/LiftedLiterals.h"
#include "sql/embedded/NumberLiterals.h"
#include "sql/embedded/runtime/ExactStorage.h"
#include "sql/embedded/runtime/ServerMessages.h"

namespace tavrine::sql::embedded {

Translator Session::translator(Frame& frame, const std::map<std::size_t, int>* literals, bool sampled) {
    TranslationContext ctx;
    ctx.literals = literals;
    ctx.currentAttach = currentAttach_;
    ctx.variables = &frame.types;
    ctx.rowcount = rowcount_;
    if (sampled)
        ctx.nullSample = [db = handle()](const TableDef& table, const std::string& column) {
            return sampleNulls(db, table.attachName, table.sqliteName, column);
        };
    return Translator(*catalog_, ctx);
}

namespace {

// The value a lifted literal is bound with: a string's text, a number's SQLite value.
Cell literalCell(const std::string& text, bool number) {
    if (!number) return Cell{SQLITE_TEXT, 0, 0, text};
    const NumberLiteral n = numberLiteral(text);
    if (n.isFloat()) return Cell{SQLITE_FLOAT, 0, std::strtod(n.sql.c_str(), nullptr), {}};
    if (n.type.isWideDecimal() && n.sql.starts_with("X'")) {
        const auto d = Decimal::parse(text);
        return Cell{SQLITE_BLOB, 0, 0, runtime::exactBlob(d ? d->units : 0)};
    }
    return Cell{SQLITE_INTEGER, std::stoll(n.sql), 0, {}};
}

}  // namespace

const Translation& Session::translate(const Stmt& s, std::string_view text, Frame& frame) {
    const std::string_view statement = text.substr(s.begin, s.end - s.begin);
    std::string context = '\x1f' + currentAttach_ + '\x1f' + std::to_string(rowcount_);
    if (statement.find('@') != std::string_view::npos)
        for (const auto& [n, t] : frame.types) context += '\x1f' + n + ':' + t.name();
    const std::string key = std::string(statement) + context;
    const bool literalsHere = frame.literals && literalsWithin(frame.literals->spans, s.begin, s.end);
    if (auto it = translations_.find(key); it != translations_.end()) {
        // Cached by its own text: any literal of it is part of its meaning.
        if (literalsHere) frame.stringsReadAsText = frame.numbersReadAsText = true;
        return it->second;
    }
    auto translateWith = [&](const std::map<std::size_t, int>* literals, bool& allBound) {
        Translator tr = translator(frame, literals, true);
        Translation t;
        switch (s.kind) {
            case SK::Select: t = tr.select(*s.as<SelectStmt>().query); break;
            case SK::Insert: t = tr.insert(s.as<InsertStmt>()); break;
            case SK::Update: t = tr.update(s.as<UpdateStmt>()); break;
            case SK::Delete: t = tr.remove(s.as<DeleteStmt>()); break;
            case SK::CteUpdate: t = tr.cteUpdate(s.as<CteUpdateStmt>()); break;
            default: throw sqlError(msg::kIncorrectSyntax);
        }
        t.searched = tr.searchedColumns();
        t.ordered = tr.orderedSearches();
        allBound = literals && tr.liftedLiterals() == literals->size() && !tr.literalReadForMeaning();
        return t;
    };
    // Statements that differ only in literals share the translation of their shape: first with
    // their numbers bound too, then, when a number decides what the statement means (TOP rows, a
    // length that types the result), with their strings only.
    if (literalsHere && worthCaching(statement)) {
        bool numbersHere = false;
        for (const bool numbers : {true, false}) {
            std::optional<LiftedLiterals> lifted = liftLiterals(text, frame.literals->spans, frame.literals->values, s.begin, s.end, numbers);
            if (!lifted) continue;
            if (numbers) numbersHere = lifted->hasNumbers();
            if (numbersHere && !numbers) frame.numbersReadAsText = true;
            const std::string shapeKey = '\x02' + lifted->shape + context;
            if (numbers && numbersHere && numberMeaning_.count(shapeKey)) continue;
            for (std::size_t i = 0; i < lifted->values.size(); ++i)
                frame.values[literalParameter(static_cast<int>(i))] = literalCell(lifted->values[i], lifted->numbers[i]);
            if (auto it = translations_.find(shapeKey); it != translations_.end()) return it->second;
            bool allBound = false;
            Translation t = translateWith(&lifted->byOffset, allBound);
            if (allBound) return remember(shapeKey, std::move(t));
            if (!(numbers && numbersHere)) break;
            numberMeaning_.insert(shapeKey);
        }
    }
    // A literal the translation read as text (a type name, a date part): its value is part of the
    // meaning, so this statement is cached by its own text.
    if (literalsHere) frame.stringsReadAsText = frame.numbersReadAsText = true;
    bool allBound = false;
    return remember(key, translateWith(nullptr, allBound));
}

const Translation& Session::remember(const std::string& key, Translation t) {
    supportSearches(t.searched);
    supportOrderedSearches(t.ordered);
    std::size_t bytes = key.size() + t.sql.size();
    if (translations_.size() > 2000 || translationBytes_ + bytes > kTranslationBudget) {
        translations_.clear();
        numberMeaning_.clear();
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
        const std::string index = "ix$" + c.sqliteName + "$" + c.column;
        std::string sql = "CREATE INDEX IF NOT EXISTS " + quoteId(c.attachName) + "." + quoteId(index) +
                          " ON " + quoteId(c.sqliteName) + "(" + quoteId(c.column) + ")";
        // A column most of whose rows are still NULL (a file number the split is filling in) is
        // indexed without them: an equality search never finds NULL, and filling such a column in
        // row by row would otherwise move each row's entry out of one long run of NULL entries,
        // touching most of its pages. The first rows of the table decide.
        const std::optional<NullSample> leading = leadingNulls(db_, c.attachName, c.sqliteName, c.column);
        if (leading && leading->mostlyNull()) sql += " WHERE " + quoteId(c.column) + " IS NOT NULL";
        // Only a speed-up: a failure (a locked or read-only file) leaves the statement to scan.
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) measureIndex(c.attachName, index);
    }
}

void Session::supportOrderedSearches(const std::vector<OrderedSearch>& searches) {
    for (const auto& o : searches) {
        const std::string name = orderedIndexName(o);
        std::string columns, rows;
        for (const auto& c : o.columns) columns += (columns.empty() ? "" : ", ") + quoteId(c);
        for (const auto& c : o.nullColumns) rows += (rows.empty() ? " WHERE " : " AND ") + quoteId(c) + " IS NULL";
        if (!supported_.insert(lowerAscii(o.attachName + "." + name)).second) continue;
        std::string sql = "CREATE INDEX IF NOT EXISTS " + quoteId(o.attachName) + "." + quoteId(name) + " ON " + quoteId(o.sqliteName) +
                          "(" + columns + ")" + rows;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)  // only a speed-up, as above
            measureIndex(o.attachName, name);
    }
}

// A run of an ordered first-n-rows statement that found fewer than n rows has numbered the last
// of its set: the split is done, and its index would only cost upkeep until the next split. The
// column it filled (a file number) is measured as it now is: measured while the split ran, with
// most rows still null, it looks like two values of half the table each, and every later search
// of one file would read the whole table.
void Session::releaseExhaustedOrderedSearches(const std::vector<OrderedSearch>& searches, std::int64_t rowsTaken) {
    for (const auto& o : searches) {
        if (rowsTaken >= o.rows) continue;
        const std::string name = orderedIndexName(o);
        if (!supported_.erase(lowerAscii(o.attachName + "." + name))) continue;
        // Only a speed-up: an index that cannot be dropped now (a locked file) stays.
        sqlite3_exec(db_, ("DROP INDEX IF EXISTS " + quoteId(o.attachName) + "." + quoteId(name)).c_str(), nullptr, nullptr, nullptr);
        measure(o.attachName, o.sqliteName);
    }
}

// A table measured before an index of the server's own was made has no measurement of that
// index, and SQLite then rates it like any other; measuring the one index costs one pass over it.
void Session::measureIndex(const std::string& attachName, const std::string& index) {
    const std::string known = "SELECT 1 FROM " + quoteId(attachName) + ".sqlite_stat1 WHERE idx = ?1";
    bool measured = false;
    {
        Statement probe;
        if (probe.prepare(db_, known) != SQLITE_OK) return;  // no table measured yet
        sqlite3_bind_text(probe.get(), 1, index.c_str(), -1, SQLITE_TRANSIENT);
        measured = sqlite3_step(probe.get()) == SQLITE_ROW;
    }
    if (!measured) sqlite3_exec(db_, ("ANALYZE " + quoteId(attachName) + "." + quoteId(index)).c_str(), nullptr, nullptr, nullptr);
}

void Session::forgetTranslations() {
    translations_.clear();
    numberMeaning_.clear();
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
        if (ps->stmt.prepare(db_, t.sql) != SQLITE_OK)
            throw mapError(sqlite3_errmsg(db_), &t);
        if (it == prepared_.end() && worthCaching(t.sql)) {
            if (prepared_.size() > 500) prepared_.clear();
            prepared_[t.sql] = ps;
        }
    }
    for (std::size_t i = 0; i < t.params.size(); ++i) {
        int idx = static_cast<int>(i + 1);
        const std::string& name = t.params[i];
        if (name == "@@rowcount") { sqlite3_bind_int64(ps->stmt.get(), idx, lastRowcount_); continue; }
        if (name == "@@identity" || name == "@@spid") { sqlite3_bind_int64(ps->stmt.get(), idx, name == "@@spid" ? 51 : 0); continue; }
        auto v = frame.values.find(name);
        if (v == frame.values.end() || v->second.type == SQLITE_NULL) sqlite3_bind_null(ps->stmt.get(), idx);
        else if (v->second.type == SQLITE_INTEGER) sqlite3_bind_int64(ps->stmt.get(), idx, v->second.i);
        else if (v->second.type == SQLITE_FLOAT) sqlite3_bind_double(ps->stmt.get(), idx, v->second.d);
        else if (v->second.type == SQLITE_BLOB) sqlite3_bind_blob(ps->stmt.get(), idx, v->second.s.data(), static_cast<int>(v->second.s.size()), SQLITE_TRANSIENT);
        else sqlite3_bind_text(ps->stmt.get(), idx, v->second.s.data(), static_cast<int>(v->second.s.size()), SQLITE_TRANSIENT);
    }
    ps->busy = true;
    return ps;
}

}  // namespace tavrine::sql::embedded
