/*
 * Imports a workbook of account mappings into the server's tavrinemaster table for one office. The
 * sheet is read by AccountSheet and linked into the local work tables, and every later check reads
 * those tables: the office's SOL ID, blank or invalid lines, duplicates within the sheet, and
 * numbers already mapped. Each refusal shows a message or writes a report through refuseWithReport
 * and returns an ImportOutcome. Only when every check passes are the lines built into AccountLine
 * values, width-checked and inserted in batches inside one transaction.
 */
#include "cycle/accountimport/AccountImportWork.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>

#include "app/shell/Titles.h"
#include "common/Text.h"
#include "cycle/accountimport/AccountImportReports.h"
#include "cycle/accountimport/AccountImportStatements.h"
#include "cycle/accountimport/AccountSheet.h"
#include "cycle/accountimport/ValueRows.h"
#include "reports/engine/ReportLayout.h"

namespace tavrine::cycle::accountimport {
namespace {

// Progress is shown when a batch starts at a multiple of 1000; with batches of 500, that is every
// second batch.
constexpr std::size_t kProgressEvery = 1000;
// Numbers per IN list in the lookup of already-mapped numbers.
constexpr std::size_t kLookupBatch = 500;
// Lines per insert statement, below the 1,000 that insertMappings accepts.
constexpr std::size_t kInsertBatch = 500;

// Columns of a savings line as LocalWorkTables::savingsLines gives them.
enum Field : std::size_t { kAccount, kTavrine, kCif, kProduct, kType, kSolId, kName, kSheetRow };

// An absent value reads as the empty string.
std::string text(const app::LocalRow& row, std::size_t i) { return row.at(i).value_or(""); }

// Report cells: a missing or all-blank value becomes a SQL null, so the layout's nullText prints
// instead; other values keep their untrimmed text.
sql::Value sheetValue(const std::optional<std::string>& value) {
    if (!value || trimmed(*value).empty()) return sql::Value::null();
    return sql::Value::text(*value);
}

// The characters of `text` from the eleventh on.
std::string fromEleventhCharacter(std::string_view text) {
    // Steps over up to ten UTF-8 sequences, so a multibyte character counts once. For example,
    // "0123456789ABC" yields "ABC", and a text of ten characters or fewer yields "". The min
    // guards against a last sequence whose length runs past the end.
    std::size_t at = 0;
    for (int skipped = 0; skipped < 10 && at < text.size(); ++skipped) at += utf8SequenceLength(text, at);
    return std::string(text.substr(std::min(at, text.size())));
}

// The old account is the trimmed full account from its eleventh character on: a full account of
// "ABCDEFGHIJ12345" gives "12345". CIF, product, SOL ID and name are kept untrimmed.
AccountLine accountLine(const app::LocalRow& row) {
    const std::string full = trimmed(text(row, kAccount));
    return AccountLine{trimmed(fromEleventhCharacter(full)), full,          trimmed(text(row, kTavrine)),
                       text(row, kCif),                     text(row, kProduct), text(row, kType),
                       text(row, kSolId),                   text(row, kName)};
}

// A value longer than its column of the account map would stop the inserts half way.
void checkWidths(const AccountLine& line, const std::string& sheetRow) {
    // Widths are counted in characters, not bytes. The first value over its width throws
    // SheetRefused naming the sheet row; for example, a CIF of 10 characters fails against 9.
    const std::array<std::tuple<const std::string*, std::size_t, const char*>, 8> widths{{
        {&line.oldAccount, 15, "dv_account_number"},
        {&line.fullAccount, 25, "dv_account_number"},
        {&line.tavrineNumber, 10, "Tavrine_Account_number"},
        {&line.cifId, 9, "Cif_id"},
        {&line.productName, 5, "Product_name"},
        {&line.productType, 5, "product_type"},
        {&line.solId, 8, "sol_id"},
        {&line.holderName, 100, "name"},
    }};
    for (const auto& [value, width, column] : widths)
        if (characterCount(*value) > width)
            throw SheetRefused("Row " + sheetRow + " of the sheet: the " + column + " value \"" + *value +
                               "\" is longer than " + std::to_string(width) + " characters, hence not updated...");
}

// Writes the report into the program folder and records its path as the session's current report,
// then shows the message and the report.
void refuseWithReport(const ImportPlace& place, const reports::ReportLayout& layout, sql::ResultSet& rows,
                      const std::string& message) {
    const auto written = reports::writeReport(place.session.programFolder, layout, rows);
    place.session.currentReport = written.path;
    place.dialogs.info(message, app::kApplicationTitle);
    place.dialogs.showReport(written.path);
}

// All four values go through sheetValue, so blank ones print as NULL; true means the import
// stopped with a report.
bool blankOrInvalidLinesReported(const ImportPlace& place, const std::string& stamp) {
    const auto lines = place.tables.blankOrInvalidLines();
    if (lines.empty()) return false;
    ValueRows rows({"dv_account_number", "tavrine_account_number", "cif_id", "sol_id"});
    for (const auto& line : lines) rows.add({sheetValue(line[0]), sheetValue(line[1]), sheetValue(line[2]), sheetValue(line[3])});
    refuseWithReport(place, blankLinesReport(stamp), rows, kBlankLines);
    return true;
}

bool sheetDuplicatesReported(const ImportPlace& place, const std::string& stamp) {
    const auto numbers = place.tables.duplicateTavrineNumbers();
    if (numbers.empty()) return false;
    ValueRows rows({"tavrine_account_number", "ta"});
    // Each row holds a Tavrine number and its count as text, under the column names the sheet
    // duplicates layout reads.
    for (const auto& n : numbers) rows.add({sql::Value::text(text(n, 0)), sql::Value::text(text(n, 1))});
    refuseWithReport(place, sheetDuplicatesReport(stamp), rows, kSheetDuplicates);
    return true;
}

// Mode New: two Yes answers delete the whole map when the sheet's first savings SOL ID already
// has mappings; false when the person said No.
bool replaceMapAgreed(const ImportPlace& place) {
    // When the sheet has no savings SOL ID, or the server has no mappings for it, no question is
    // asked and the answer counts as agreed. This runs inside the transaction opened by
    // importAccounts, so the deletion is undone if a later step refuses.
    const auto solId = place.tables.firstSavingsSolId();
    if (!solId || !place.sql.hasRow(mappingsOfSolId(trimmed(*solId)))) return true;
    if (place.dialogs.ask(kDeleteOldData, app::kInfoTitle) == forms::Answer::No) return false;
    if (place.dialogs.ask(kCannotRecover, app::kInfoTitle) == forms::Answer::No) return false;
    place.sql.execute(deleteWholeMap());
    return true;
}

// The key under which the server finds a number: it ignores trailing blanks and letter case.
std::string numberKey(const sql::Value& value) { return upperAscii(trimmed(value.toText())); }

// Each line whose new account number is already mapped, in sheet order, looked up a batch of
// numbers at a time.
bool mappedDuplicatesReported(const ImportPlace& place, const std::vector<app::LocalRow>& lines, const std::string& stamp) {
    ValueRows rows({"db_dv_account_number", "db_f_dv_account_number", "db_tavrine_account_number", "db_cif_id",
                    "db_sol_id", "xls_old_account", "xls_full_account", "xls_tavrine_account_number", "xls_cif_id",
                    "xls_sol_id"});
    for (std::size_t first = 0; first < lines.size(); first += kLookupBatch) {
        if (first % kProgressEvery == 0)
            place.progress("checking line " + std::to_string(first + 1) + " of " + std::to_string(lines.size()));
        const std::size_t end = std::min(lines.size(), first + kLookupBatch);
        std::vector<std::string> numbers;
        // Trimmed so the IN list matches the stored numbers; the batch is never empty because
        // first < end.
        for (std::size_t i = first; i < end; ++i) numbers.push_back(trimmed(text(lines[i], kTavrine)));
        const app::Rows found = place.sql.rows(mappingsOfTavrineNumbers(numbers));
        if (found.empty()) continue;
        std::map<std::string, const std::vector<sql::Value>*> byNumber;
        // emplace keeps the first row for a key, so when the server holds a number more than once,
        // only the first row found is reported.
        for (const auto& row : found.rows) byNumber.emplace(numberKey(row.at(2)), &row);
        for (std::size_t i = first; i < end; ++i) {
            const AccountLine account = accountLine(lines[i]);
            // accountLine has already trimmed the line's number, so upper-casing is all it needs
            // to match numberKey.
            const auto hit = byNumber.find(upperAscii(account.tavrineNumber));
            if (hit == byNumber.end()) continue;
            const auto& db = *hit->second;
            // Server values are passed as found; sheet values go through sheetValue, so blanks
            // show as null.
            rows.add({db[0], db[1], db[2], db[3], db[4], sheetValue(account.oldAccount), sheetValue(account.fullAccount),
                      sheetValue(account.tavrineNumber), sheetValue(lines[i][kCif]), sheetValue(lines[i][kSolId])});
        }
    }
    if (rows.empty()) return false;
    refuseWithReport(place, mappedDuplicatesReport(stamp), rows, kMappedDuplicates);
    return true;
}

}  // namespace

std::string notThisOffice(const std::string& office) {
    return "This XLS file doesn't related to " + office + ", hence not updated...";
}

std::string officeNotMapped(const std::string& office) {
    return "No SOL ID is mapped for " + office + "; map the office first, hence not updated...";
}

// Order matters. The sheet is linked before anything reads the local tables, and the office's SOL
// ID must be found in the sheet before copySheet. The blank and duplicate reports run before the
// transaction opens, so those refusals change the map only through the two purges.
ImportOutcome importAccounts(const ImportPlace& place, const ImportRequest& request) {
    const std::string& appTitle = app::kApplicationTitle;
    {
        AccountSheet sheet;
        place.progress("reading the workbook");
        try {
            sheet = readAccountSheet(request.workbook);
        } catch (const SheetRefused& refused) {
            place.dialogs.info(refused.what(), appTitle);
            return ImportOutcome::Reset;
        }
        place.progress("checking the sheet");
        place.tables.linkSheet(sheet.columns, sheet.rows);
    }
    // Runs before the office check, so even an import refused later removes the mappings with
    // empty numbers.
    place.sql.execute(purgeBlankMappings());

    const app::Rows office = place.sql.rows(officeSolId(request.office));
    if (office.empty()) {
        place.dialogs.info(kNoOfficeFound, appTitle);
        return ImportOutcome::Reset;
    }
    // Only the first row's SOL ID is used.
    const std::string solId = trimmed(office.rows.front().at(0).toText());
    // At most 18 digits keeps std::stoll below the 64-bit limit of about 9.2e18, so it cannot
    // overflow. An empty value, a value with a non-digit or a longer value is treated as no SOL ID
    // mapped.
    if (solId.empty() || solId.size() > 18 || !std::ranges::all_of(solId, [](char c) { return c >= '0' && c <= '9'; })) {
        place.dialogs.info(officeNotMapped(request.office), appTitle);
        return ImportOutcome::Reset;
    }
    // The SOL ID is passed as a number, so a server value of "00123" is looked for as 123.
    if (!place.tables.sheetHasSolId(std::stoll(solId))) {
        place.dialogs.info(notThisOffice(request.office), appTitle);
        return ImportOutcome::Reset;
    }

    place.tables.copySheet();
    place.sql.execute(purgeIncompleteMappings());
    const std::string stamp = reportStamp(place.dialogs.now());
    // || stops at the first report, so a run writes at most one of these two reports.
    if (blankOrInvalidLinesReported(place, stamp) || sheetDuplicatesReported(place, stamp)) return ImportOutcome::Reported;
    place.tables.defaultHolderNames();

    // From here on the map changes as one unit: a refusal or a failure brings back what mode New
    // deleted and takes out what was inserted.
    sql::Transaction transaction(place.sql.connection());
    // A No answer returns before any deletion, because replaceMapAgreed deletes only after both
    // Yes answers.
    if (request.replaceMap && !replaceMapAgreed(place)) return ImportOutcome::Cancelled;
    const std::vector<app::LocalRow> lines = place.tables.savingsLines();
    if (lines.empty()) {
        place.dialogs.info(kNoSavingsLines, appTitle);
        return ImportOutcome::NothingToLoad;
    }
    // A refusal here may come after a mode New deletion, which is brought back because commit is
    // never reached.
    if (mappedDuplicatesReported(place, lines, stamp)) return ImportOutcome::Reported;

    std::vector<AccountLine> accounts;
    accounts.reserve(lines.size());
    // All lines are built and width-checked before the first insert, so a value that is too long
    // refuses the import with nothing inserted.
    try {
        for (const auto& line : lines) {
            accounts.push_back(accountLine(line));
            checkWidths(accounts.back(), text(line, kSheetRow));
        }
    } catch (const SheetRefused& refused) {
        place.dialogs.info(refused.what(), appTitle);
        return ImportOutcome::Reset;
    }
    for (std::size_t first = 0; first < accounts.size(); first += kInsertBatch) {
        if (first % kProgressEvery == 0)
            place.progress("loading line " + std::to_string(first + 1) + " of " + std::to_string(accounts.size()));
        const std::size_t count = std::min(kInsertBatch, accounts.size() - first);
        place.sql.execute(insertMappings(std::span(accounts).subspan(first, count)));
    }
    // Commit comes only after the last batch; the success message follows it.
    transaction.commit();
    place.dialogs.info(kImported, appTitle);
    return ImportOutcome::Imported;
}

}  // namespace tavrine::cycle::accountimport
