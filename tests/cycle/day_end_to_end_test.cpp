// A whole processing day through the windows, as an operator works through it: extraction with
// accounts the bank has not mapped, a late account import and the correction with its split, the
// TTUM files, a rejection and regeneration, the processed-data update and the transaction IDs.
// Afterwards nothing is lost or paid twice and every closed FTO carries valid stamps.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "CycleWorld.h"
#include "common/Text.h"
#include "cycle/correction/FrmCorrectAcNo.h"
#include "cycle/extraction/FrmWrongcode.h"
#include "cycle/rejection/FrmReGenerate.h"
#include "cycle/transactionid/FrmTransactionID.h"
#include "cycle/transactionid/TransactionIdWork.h"
#include "cycle/ttum/FrmGenerate.h"
#include "cycle/update/FrmUpdate.h"
#include "db/Stamps.h"
#include "sibling/AccountWorkbook.h"
#include "support/FileText.h"

namespace tavrine::cycle {
namespace {

// The texts as the operator reads them.
const std::string kConfirm =
    "Before clicking on OK button kindly ensure that the Transaction ID entered is correct, later no modificaion / "
    "deletion allowed  ";
const std::string kFilesUploaded = "Before using this option kindly ensure that TTUM files were succesfully uploaded  ";
const std::string kNoMoreFiles = "After Updation you can't able to generate TTUM files";

// Paise of an amount field ("  1234.50").
std::int64_t paise(std::string_view field) {
    const std::string text = trimmed(field);
    const auto point = text.find('.');
    return std::stoll(text.substr(0, point)) * 100 + std::stoll(text.substr(point + 1));
}

// Credits and debit of a TTUM file, in paise.
std::pair<std::int64_t, std::int64_t> creditsAndDebit(const std::filesystem::path& file) {
    std::istringstream lines(testsupport::fileText(file));
    std::int64_t credits = 0, debit = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.size(), 987u);  // 986 and the CR before the LF
        (line.at(27) == 'C' ? credits : debit) += paise(std::string_view(line).substr(28, 17));
    }
    return {credits, debit};
}

struct DayEndToEnd : CycleWorld, ::testing::Test {
    DayEndToEnd() : CycleWorld(CycleWorldOptions{.lines = 80, .seed = 31, .unmappedPerMille = 150}) {}

    template <class Window>
    std::unique_ptr<Window> open() {
        auto window = std::make_unique<Window>(session, dialogs);
        window->load();
        return window;
    }

    std::optional<extraction::ExtractionEnd> extract() {
        auto window = open<FrmWrongcode>();
        window->click(extraction::ctl::kExtract);
        return window->outcome();
    }

    // The bank's map gets the accounts it missed, as a second import of the workbook would.
    void lateImport() {
        std::vector<sibling::AccountMapping> missed;
        for (const auto& b : ftos.beneficiaries) {
            if (b.kind != sibling::AccountKind::Unmapped) continue;
            const std::string sol = sibling::officeSolId(ftos.offices[b.office]);
            missed.push_back({sol + "SB" + b.account, b.account, b.coreBankingAccount, b.cifId, "SB", "SBGEN", sol,
                              b.name});
        }
        ASSERT_FALSE(missed.empty());
        missed.resize(missed.size() / 2 + 1);
        sibling::loadAccountMap(*db, missed);
    }
};

TEST_F(DayEndToEnd, ADayRunsThroughEveryWindowAndLeavesConsistentRecords) {
    const std::string day = dayFirst(dateOf(today));
    ASSERT_EQ(extract(), extraction::ExtractionEnd::Extracted);
    const auto invalid = staged("Status = 'I' and Remarks = 'Invalid AC Number'");
    ASSERT_GT(invalid, 0);

    lateImport();
    {
        auto window = open<FrmCorrectAcNo>();
        window->click(correction::ctl::kUpdate);
        ASSERT_TRUE(window->files().has_value());
    }
    EXPECT_LT(staged("Status = 'I' and Remarks = 'Invalid AC Number'"), invalid);
    {
        auto window = open<FrmGenerate>();
        window->pressEnter(ttum::ctl::kDate);
        window->click(ttum::ctl::kGenerate);
        ASSERT_FALSE(window->written().empty());
    }

    const std::string rejected = text(
        "select top 1 TavrineNumber from kolvazal.dbo.TavrineTrantemp where Status = 'E' order by ReferenceNo");
    const std::string rejectedReference =
        text("select top 1 ReferenceNo from kolvazal.dbo.TavrineTrantemp where TavrineNumber = " +
             sql::quoted(rejected));
    std::vector<std::filesystem::path> files;
    {
        auto window = open<FrmReGenerate>();
        ASSERT_TRUE(rejectAsOperator(*window, day, rejected, "Account Closed"));
        files = regenerateAsOperator(*window, day);
        ASSERT_FALSE(files.empty());
    }
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const auto [credits, debit] = creditsAndDebit(file);
        EXPECT_EQ(credits, debit);
        EXPECT_FALSE(testsupport::fileText(file).find(rejectedReference.substr(0, 18)) != std::string::npos);
    }
    const std::string stagedLines =
        text("select count(*) from kolvazal.dbo.TavrineTrantemp");  // every line the day staged
    {
        auto window = open<FrmUpdate>();
        dialogs.yes(kFilesUploaded).yes(kNoMoreFiles);
        ASSERT_EQ(updateAsOperator(*window, day), update::UpdateOutcome::Completed);
    }
    {
        auto window = open<FrmTransactionID>();
        const auto numbers = window->control(transactionid::ctl::kFile).items;
        ASSERT_FALSE(numbers.empty());
        for (const auto& number : numbers) {
            dialogs.yes(kConfirm);
            ASSERT_TRUE(recordIdentifierAsOperator(*window, dateOf(today), number, "TXN" + number + "0001"));
        }
    }

    // Nothing lost or paid twice.
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTrantemp"), 0);
    EXPECT_EQ(std::to_string(count("select count(*) from kolvazal.dbo.TavrineTransactions")), stagedLines);
    EXPECT_EQ(count("select count(distinct ReferenceNo) from kolvazal.dbo.TavrineTransactions"),
              count("select count(*) from kolvazal.dbo.TavrineTransactions"));
    EXPECT_EQ(text("select Status + '|' + Remarks from kolvazal.dbo.TavrineTransactions where ReferenceNo = " +
                   sql::quoted(rejectedReference)),
              "I|Account Closed");
    // Every line's status, reason and date as its staged line.
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTransactions a left join kolvazal.dbo.WorkerRecords b "
                    "on a.ReferenceNo = b.ReferenceNo where b.Flag is null or b.Flag <> a.Status or "
                    "isnull(b.RejectionReason, '') <> isnull(a.Remarks, '') or b.ProcessDate is null or "
                    "b.ProcessDate <> a.ProcessedDate"),
              0);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.WorkerRecords where Flag is not null and (UpdateChk is null "
                    "or UpdateChk <> " + std::string(db::stamp::kLine) + ")"),
              0);
    // Every FTO whose lines all have a status is closed, with a stamp the server agrees with.
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.FilesReceived f where MsgSerial2 is null and NumberRecd = "
                    "(select count(*) from kolvazal.dbo.WorkerRecords w where w.MsgSerial = f.MsgSerial and w.Flag "
                    "is not null) and (f.Flag is null or f.Flag <> 'P' or f.UpdChk is null or f.UpdChk <> " +
                    std::string(db::stamp::kFto) + ")"),
              0);
    EXPECT_GT(count("select count(*) from kolvazal.dbo.FilesReceived where Flag = 'P' and cntrname = 'Bridge'"), 0);
    EXPECT_EQ(count("select count(*) from kolvazal.dbo.TavrineTransactions where filenumber > 0 and Status = 'P' and "
                    "TransactionID is null"),
              0);

    // The same day cannot be extracted again; the next day's FTOs can.
    EXPECT_NE(extract(), extraction::ExtractionEnd::Extracted);
    const auto tomorrow = std::chrono::year_month_day{std::chrono::sys_days{dateOf(today)} + std::chrono::days{1}};
    sibling::GeneratorOptions next;
    next.seed = 77;
    next.lines = 12;
    next.today = dateTimeOf(tomorrow);
    next.unmappedPerMille = 0;
    next.duplicatePerMille = 0;
    next.regeneratedPerMille = 0;
    next.unknownOfficePerMille = 0;
    const auto nextFtos = sibling::generateFtos(next);
    sibling::loadGeneratedFtos(*db, nextFtos);
    sibling::loadAccountMap(*db, nextFtos.accountMap);
    dialogs.setNow(tomorrow);
    EXPECT_EQ(extract(), extraction::ExtractionEnd::Extracted);
    EXPECT_EQ(staged("Status = 'E'"), static_cast<std::int64_t>(nextFtos.lines.size()));
}

}  // namespace
}  // namespace tavrine::cycle
