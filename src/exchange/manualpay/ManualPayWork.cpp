/*
 * Carries out the manual-payment window's database and file work through a StatementRunner, using
 * the statements of ManualPayStatements. prepareTables creates missing tables. traySerials and
 * moveFtos look up and move FTO serials between the processed FTOs and the XML tray. generateFile
 * records and stamps the lines, builds a ManualPayDocument from them, writes it as plain XML,
 * encrypts it to a .moh file and deletes the plain copy. All of that runs inside one transaction
 * that is committed only after encryption succeeds.
 */
#include "exchange/manualpay/ManualPayWork.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "common/Dates.h"
#include "common/Text.h"
#include "exchange/crypt/CryptFile.h"
#include "exchange/manualpay/ManualPayDocument.h"
#include "exchange/manualpay/ManualPayStatements.h"

namespace tavrine::exchange::manualpay {

namespace {

// Operator names are cut to this many characters, the width of manual_pay's muser column.
constexpr std::size_t kOperatorNameLength = 15;

// Builds the ddmmyyyy digits: day and month zero-padded to two digits, and the year padded to at
// least four.
std::string dayMonthYearDigits(std::chrono::year_month_day day) {
    char text[24];  // room for any year the type holds
    std::snprintf(text, sizeof text, "%02u%02u%04d", static_cast<unsigned>(day.day()), static_cast<unsigned>(day.month()),
                  static_cast<int>(day.year()));
    return text;
}

// Any error is ignored, a missing file included, so cleanup never throws.
void removeQuietly(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// The stream is closed before its state is checked, so a failed final flush is reported too.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace

void prepareTables(app::StatementRunner& sql) {
    if (!sql.hasRow(xmlTrayTableExists())) sql.execute(createXmlTrayTable());
    if (!sql.hasRow(manualPayTableExists())) {
        sql.execute(createManualPayTable());
        // The key is added only right after creating the table, so an existing manual_pay table is
        // left untouched.
        sql.execute(manualPayKeyAdded());
    }
}

SerialsByFto traySerials(app::StatementRunner& sql, Tray from) {
    // Tray::Backup reads the processed FTOs from FilesReceived; any other tray reads the XML tray.
    return serialsByFto(*sql.query(from == Tray::Backup ? processedSerials() : xmlTraySerials()));
}

void moveFtos(app::StatementRunner& sql, Tray from, const std::vector<std::string>& serials) {
    // An empty selection runs no statement at all.
    if (serials.empty()) return;
    sql.execute(from == Tray::Backup ? ftosIntoXmlTray(serialList(serials)) : ftosOutOfXmlTray(serialList(serials)));
}

std::filesystem::path protectedFileName(const std::filesystem::path& folder, std::string_view office,
                                        std::chrono::year_month_day fileDate) {
    return folder / (trimmed(office) + "_res_manualpay_" + dayMonthYearDigits(fileDate) + ".moh");
}

std::optional<std::filesystem::path> generateFile(app::StatementRunner& sql, const Generation& generation) {
    const sql::Value office = sql.scalar(officeCode());
    // When no office code is set, the file name begins with "NOcode".
    const std::string officeText = office.isNull() ? "NOcode" : trimmed(office.toText());

    // Every write below belongs to this unit. Leaving without commit undoes them, which both the
    // early return and the catch rely on.
    sql::Transaction unit(sql.connection());
    sql.execute(linesRecorded());
    sql.execute(operatorStamped(firstCharacters(trimmed(generation.operatorName), kOperatorNameLength)));
    sql.execute(generationDateStamped(generation.day));

    ManualPayDocument document;
    std::optional<std::chrono::year_month_day> xmlDate;
    {
        auto rows = sql.query(linesOfGenerationDate(generation.day));
        while (rows->next()) {
            // xml_date is taken from the first row only. Every row returned shares it, because the
            // query selects on that date.
            if (!xmlDate) xmlDate = dateOf((*rows)["xml_date"].asDateTime());
            document.add(reportedLine(*rows));
        }
    }
    if (!xmlDate) return std::nullopt;  // the unit rolls back: nothing of this run was recorded
    // A file of the first day of 1900 is named with today's date; the lines keep the date chosen.
    const auto fileDate = *xmlDate == std::chrono::year_month_day{std::chrono::year{1900}, std::chrono::January,
                                                                   std::chrono::day{1}}
                              ? generation.today
                              : *xmlDate;
    const std::filesystem::path moh = protectedFileName(generation.folder, officeText, fileDate);
    std::filesystem::path plain = moh;
    // The plain XML file has the same folder and name as the protected file, with the .xml
    // extension.
    plain.replace_extension(".xml");
    try {
        // Leftovers of an earlier run are removed before the plain file is written.
        removeQuietly(plain);
        writeBytes(plain, document.bytes());
        removeQuietly(moh);
        int algorithm = kMd5KeyBlocks;
        // Any outcome other than Encrypted counts as a failure and leads into the catch below.
        if (cryptFile(plain, moh, kManualPaymentPassword, algorithm) != CryptOutcome::Encrypted)
            throw std::runtime_error("Cannot protect " + plain.string());
        removeQuietly(plain);
        // The tray is emptied inside the unit, so that change lasts only if the commit below
        // happens.
        sql.execute(xmlTrayEmptied());
        unit.commit();
    } catch (...) {
        removeQuietly(plain);
        removeQuietly(moh);
        throw;
    }
    return moh;
}

}  // namespace tavrine::exchange::manualpay
