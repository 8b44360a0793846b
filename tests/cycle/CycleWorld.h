#pragma once
// A payment-cycle world: the sibling stand-in's FTOs on the embedded server, the work database
// provisioned, every office mapped to its SOL ID and the bank's account map loaded, with a
// session whose shared connection the windows open themselves.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/Session.h"
#include "common/Dates.h"
#include "db/OfficeLoading.h"
#include "db/UpgradeSchema.h"
#include "sibling/AccountWorkbook.h"
#include "sibling/FtoGenerator.h"
#include "sibling/SiblingWorld.h"
#include "sql/Quote.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace tavrine::cycle {

struct CycleWorldOptions {
    std::size_t lines = 40;
    std::uint64_t seed = 21;
    int unmappedPerMille = 80;
    int leadingZerosPerMille = 40;
    int coreBankingPerMille = 30;
    int duplicatePerMille = 0;
    bool mapOffices = true;
    bool loadAccounts = true;
};

struct CycleWorld {
    testsupport::TempFolder folder{"tavrine-cycle"};
    testsupport::ScriptedDialogs dialogs;
    sql::DateTime today;
    std::string todayLiteral;  // mm/dd/yyyy
    sibling::GeneratedFtos ftos;
    std::unique_ptr<sql::Connection> db;
    app::Session session;

    explicit CycleWorld(const CycleWorldOptions& options = {}) {
        const auto now = std::chrono::system_clock::now();
        dialogs.setNow(now);
        const auto day = localDate(now);
        today = dateTimeOf(day);
        todayLiteral = monthFirst(day);
        sibling::GeneratorOptions generator;
        generator.seed = options.seed;
        generator.lines = options.lines;
        generator.today = today;
        generator.maxLinesPerFto = 10;
        generator.unmappedPerMille = options.unmappedPerMille;
        generator.leadingZerosPerMille = options.leadingZerosPerMille;
        generator.coreBankingPerMille = options.coreBankingPerMille;
        generator.duplicatePerMille = options.duplicatePerMille;
        generator.regeneratedPerMille = 0;
        generator.unknownOfficePerMille = 0;
        ftos = sibling::generateFtos(generator);
        sibling::WorldOptions world;
        world.today = today;
        db = sibling::buildEmbeddedWorld(folder / "server", world, ftos, "");
        db::upgradeSchema(*db);
        db->execute("SET DATEFORMAT mdy");
        db::refillOffices(*db);
        if (options.mapOffices)
            for (const auto& office : ftos.offices) mapOffice(office.pocode, sibling::officeSolId(office));
        if (options.loadAccounts) sibling::loadAccountMap(*db, ftos.accountMap);
        session.programFolder = folder.path();
        session.serverName = "(embedded)";
        session.currentUser = "DEMO OPERATOR";
    }

    void mapOffice(const std::string& pocode, const std::string& solId) {
        db->execute("update kolvazal.dbo.Poinfo set Sol_id = " + sql::quoted(solId) +
                    ", Status = 'Y' where Pocode = " + sql::quoted(pocode));
    }

    // Stages `lines` lines of today directly: old accounts OLD<n>, core-banking accounts
    // 1000000000 + n (or `account`), references REF<n>, amounts 100, n counting from
    // firstReference + 1.
    void stage(int lines, const std::string& solId = "11111111", int firstReference = 0,
               const std::string& status = "E", const std::string& account = "") {
        for (int from = 0; from < lines; from += 1000) {
            std::string values;
            for (int i = from + 1; i <= std::min(lines, from + 1000); ++i) {
                const int n = firstReference + i;
                values += (values.empty() ? "(" : ",(") + sql::quoted("OLD" + std::to_string(n)) + "," +
                          sql::quoted(account.empty() ? std::to_string(1000000000 + n) : account) + ",'123456789'," +
                          sql::quoted(solId) + ",'01/12/2026'," + serial(0) + "," +
                          sql::quoted("REF" + std::to_string(n)) + ",'1',100,'FTO','" + todayLiteral + "'," +
                          sql::quoted(status) + ",null,null,null,null)";
            }
            db->execute("insert into kolvazal.dbo.TavrineTrantemp values " + values);
        }
    }

    // One staged eligible line of `day` ("mm/dd/yyyy").
    void stageLine(const std::string& oldAccount, const std::string& account, const std::string& solId,
                   const std::string& reference, const std::string& amount, const std::string& fileNumber,
                   const std::string& day) {
        db->execute("insert into kolvazal.dbo.TavrineTrantemp values (" + sql::quoted(oldAccount) + "," +
                    sql::quoted(account) + ",'123456789'," + sql::quoted(solId) + ",'01/12/2026'," + serial(0) + "," +
                    sql::quoted(reference) + ",'1'," + amount + ",'FTO','" + day + "','E',null,null," + fileNumber +
                    ",null)");
    }

    sql::Value scalar(const std::string& statement) { return sql::queryScalar(*db, statement); }
    std::int64_t count(const std::string& statement) { return scalar(statement).toInteger(); }
    std::int64_t staged(const std::string& where = "1 = 1") {
        return count("select count(*) from kolvazal.dbo.TavrineTrantemp where " + where);
    }
    std::string text(const std::string& statement) {
        std::string value = scalar(statement).toText();
        while (!value.empty() && value.back() == ' ') value.pop_back();
        return value;
    }
    std::vector<std::vector<std::string>> rows(const std::string& statement) {
        std::vector<std::vector<std::string>> all;
        auto rs = db->query(statement);
        while (rs->next()) {
            std::vector<std::string> row;
            for (std::size_t i = 0; i < rs->columns().size(); ++i) row.push_back(rs->at(i).toText());
            all.push_back(std::move(row));
        }
        return all;
    }
    const sibling::Beneficiary& beneficiaryOf(const sibling::FtoLine& line) const {
        for (const auto& b : ftos.beneficiaries)
            if (b.lineAccount == line.workerAccount && ftos.offices[b.office].pocode == line.pocode) return b;
        throw std::logic_error("no beneficiary for " + line.workerAccount);
    }
    std::vector<const sibling::FtoLine*> linesOfKind(sibling::AccountKind kind) const {
        std::vector<const sibling::FtoLine*> found;
        for (const auto& line : ftos.lines)
            if (beneficiaryOf(line).kind == kind) found.push_back(&line);
        return found;
    }
    const sibling::FtoLine& lineOfKind(sibling::AccountKind kind) const {
        const auto found = linesOfKind(kind);
        if (found.empty()) throw std::logic_error("the world has no line of that kind");
        return *found.front();
    }
    std::string serial(std::size_t fto) const { return sql::quoted(ftos.headers.at(fto).msgSerial); }
};

}  // namespace tavrine::cycle
