// The transaction detail of one day: the whole day from midnight to midnight, every upload file
// or one listed file, and only a listed file number or "All" reaching the statement.
#include "reports/processing/FrmTransaction_day.h"

#include "processing_transactions.h"

namespace tavrine::reports::processing::testing {
namespace {

// The five lines are inserted before the window loads.
struct TransactionsDay : ::testing::Test {
    ProcessingWorld world;
    FrmTransaction_day window{world.session, world.dialogs};

    TransactionsDay() {
        addDayAround(world);
        window.load();
    }
};

TEST_F(TransactionsDay, StartsWithoutFileListOrOk) {
    EXPECT_FALSE(window.control(ctl::kFileNumber).enabled);
    EXPECT_FALSE(window.control(ctl::kOk).enabled);
    EXPECT_EQ(window.caption, "Transaction wise  report for a Day");
}

// Processed lines of 8 December carry files 1 (kEarly) and 2 (kLate), and the rejected one carries
// file 2, so Summary lists only 2. In each case All comes last, the first item is preselected, OK
// is enabled and focus moves to the list.
TEST_F(TransactionsDay, ChoosingAKindListsTheDaysFiles) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {ctl::kDetail, {"1", "2", "All"}}, {ctl::kSummary, {"2", "All"}}, {ctl::kBoth, {"1", "2", "All"}}};
    for (const auto& [option, files] : cases) {
        window.click(option);
        EXPECT_EQ(window.control(ctl::kFileNumber).items, files) << option;
        EXPECT_EQ(window.control(ctl::kFileNumber).text, files.front()) << option;
        EXPECT_TRUE(window.control(ctl::kOk).enabled);
        EXPECT_EQ(window.focus(), ctl::kFileNumber);
    }
}

// All takes both processed lines. kLate at 23:59:30 is in, while kDayAfter at midnight of 9
// December and kDayBefore are out. The total is 0.50 + 100.25 = 100.75.
TEST_F(TransactionsDay, ProcessedOfEveryFileIncludeTheLastMinuteOfTheDay) {
    window.click(ctl::kDetail);
    window.select(ctl::kFileNumber, "All");
    window.click(ctl::kOk);
    const auto expected = joined({detailHeading("Report on details transactions processed on 08/12/2026"),
                                  {detailRow(kEarly, "0.50"), detailRow(kLate, "100.25")},
                                  totalLines("100.75")});
    EXPECT_EQ(world.report("Processed_tran_day.txt"), fileOf(expected));
    // A successful report closes the window and is shown once.
    EXPECT_TRUE(window.closed());
    EXPECT_EQ(world.dialogs.reports.size(), 1u);
}

// Only kEarly is in file 1, so the total is its own 0.50.
TEST_F(TransactionsDay, OneFileOnly) {
    window.click(ctl::kDetail);
    window.click(ctl::kOk);  // the first listed file, 1
    const auto expected = joined({detailHeading("Report on details transactions processed on 08/12/2026"),
                                  {detailRow(kEarly, "0.50")}, totalLines("0.50")});
    EXPECT_EQ(world.report("Processed_tran_day.txt"), fileOf(expected));
}

// Summary writes the rejected file. The first window has then closed, so Both needs a fresh
// window.
TEST_F(TransactionsDay, RejectedAndBoth) {
    window.click(ctl::kSummary);
    window.click(ctl::kOk);
    EXPECT_EQ(world.report("Rejected_tran_day.txt"),
              fileOf(joined({detailHeading("Report on details transactions rejected on 08/12/2026"),
                             {detailRow(kRejected, "5.00")}, totalLines("5.00")})));

    FrmTransaction_day again{world.session, world.dialogs};
    again.load();
    again.click(ctl::kBoth);
    again.select(ctl::kFileNumber, "All");
    again.click(ctl::kOk);
    // Both lists kEarly, kRejected and kLate in that order (00:00, 12:00, 23:59:30) and totals
    // 0.50 + 5.00 + 100.25 = 105.75.
    EXPECT_EQ(world.report("Process_reject_tran_day.txt"),
              fileOf(joined({bothHeading("Report on details transactions Processed / Rejected on 08/12/2026"),
                             {bothRow(kEarly, "0.50"), bothRow(kRejected, "5.00"), bothRow(kLate, "100.25")},
                             totalLines("105.75")})));
}

// A rejected line with a NULL file number adds no number to the list, yet All still reaches it,
// and no message is shown.
TEST(TransactionsDayWithoutFileNumbers, RejectedLinesWithoutAFileAreOfferedThroughAll) {
    ProcessingWorld world;
    TransactionLine unnumbered = kRejected;
    unnumbered.file = -1;
    addTransaction(world, unnumbered);
    FrmTransaction_day window{world.session, world.dialogs};
    window.load();
    window.click(ctl::kSummary);
    EXPECT_TRUE(world.dialogs.messages.empty());
    EXPECT_EQ(window.control(ctl::kFileNumber).items, std::vector<std::string>{"All"});
    EXPECT_EQ(window.control(ctl::kFileNumber).text, "All");
    window.click(ctl::kOk);
    EXPECT_EQ(world.report("Rejected_tran_day.txt"),
              fileOf(joined({detailHeading("Report on details transactions rejected on 08/12/2026"),
                             {detailRow(kRejected, "5.00")}, totalLines("5.00")})));
}

TEST_F(TransactionsDay, ATypedFileNumberThatIsNotListedIsRefused) {
    window.click(ctl::kDetail);
    // An SQL fragment, an unlisted number and empty text are each refused with the same message.
    // Nothing is written or shown.
    for (const char* typed : {"1) or (1=1", "3", ""}) {
        window.edit(ctl::kFileNumber, typed);
        window.click(ctl::kOk);
        EXPECT_FALSE(window.closed()) << typed;
    }
    EXPECT_EQ(world.dialogs.messages,
              std::vector<testsupport::ShownMessage>(3, {kNoFileMessage, "Message", forms::Icon::Information}));
    EXPECT_TRUE(world.dialogs.reports.empty());
    EXPECT_FALSE(std::filesystem::exists(world.folder / "Processed_tran_day.txt"));
}

// Enter on blank text warns and keeps focus on the list. Enter on a listed number moves focus to
// OK.
TEST_F(TransactionsDay, EnterInTheFileNumber) {
    window.click(ctl::kDetail);
    window.edit(ctl::kFileNumber, " ");
    window.pressEnter(ctl::kFileNumber);
    EXPECT_EQ(world.dialogs.messages, (std::vector<testsupport::ShownMessage>{
                                          {"BO Name should not be blank...", "Message", forms::Icon::Information}}));
    EXPECT_EQ(window.focus(), ctl::kFileNumber);
    window.edit(ctl::kFileNumber, "2");
    window.pressEnter(ctl::kFileNumber);
    EXPECT_EQ(window.focus(), ctl::kOk);
}

TEST_F(TransactionsDay, ADayWithoutTransactionsSaysSo) {
    // 10 December has no lines. Choosing a kind reports that, returns focus to the date, leaves
    // the list empty and keeps OK disabled.
    window.setDate(ctl::kFrom, {2026y, std::chrono::December, 10d});
    window.click(ctl::kSummary);
    EXPECT_EQ(world.dialogs.messages,
              (std::vector<testsupport::ShownMessage>{
                  {"No Transactions is avaialble for this date...", "Export NIC Data", forms::Icon::Information}}));
    EXPECT_EQ(window.focus(), ctl::kFrom);
    EXPECT_TRUE(window.control(ctl::kFileNumber).items.empty());
    EXPECT_FALSE(window.control(ctl::kOk).enabled);
}

}  // namespace
}  // namespace tavrine::reports::processing::testing
