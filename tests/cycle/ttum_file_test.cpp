// The TTUM record and file: records built here column by column from the record layout.
#include <gtest/gtest.h>

#include <fstream>

#include "FixedWidth.h"
#include "cycle/ttum/TtumFile.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace tavrine::cycle::ttum {
namespace {

using namespace std::chrono;
using testsupport::fileText;
using testsupport::TempFolder;

constexpr year_month_day kDay{year{2017}, month{12}, day{8}};

sql::Decimal rupees(const char* text) { return *sql::Decimal::parse(text); }

TEST(TtumRecord, AmountsAlwaysCarryTwoDecimals) {
    const std::pair<const char*, const char*> cases[] = {
        {"150", "150.00"}, {"150.5", "150.50"}, {"49.50", "49.50"}, {"0.1", "0.10"}, {"1234567.89", "1234567.89"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ttumAmount(rupees(value)), text) << value;
}

TEST(TtumRecord, CreditNarrationIsCutToThirtyCharacters) {
    // 12-character account, "-", 18 characters of the reference: 31, cut to 30.
    EXPECT_EQ(creditNarration(" 123456789012 ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "123456789012-ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(creditNarration("0012345", "REF1      "), "0012345-REF1      ");
}

TEST(TtumRecord, CreditAndDebitRecordsFollowTheColumns) {
    const TtumEntry credit{"1234567890", "12345678", 'C', rupees("150.5"), "0012345-REF1"};
    EXPECT_EQ(ttumRecord(credit) + "\r\n", ttumLine("1234567890", "12345678", 'C', "150.50", "0012345-REF1"));
    EXPECT_EQ(ttumRecord(credit).size(), kRecordWidth);

    // An 8-character head-office SOL ID gives a 12-character debit account followed by 4 blanks.
    const TtumEntry debit = debitEntry("87654321 ", rupees("950.50"), kDay);
    EXPECT_EQ(ttumRecord(debit) + "\r\n",
              ttumLine("041087654321", "87654321", 'D', "950.50", "Kolva_for_08122017"));
}

TEST(TtumRecord, TextIsWrittenInWindows1252AndCutByCharacters) {
    // "é" is one code (0xE9); a character the code page lacks becomes '?'. Thirty-one characters
    // in 34 bytes of UTF-8 are cut to thirty codes.
    const TtumEntry credit{"12345\u00e9", "12345678", 'C', rupees("1"), "\u00e9\u0905" + std::string(29, 'x')};
    EXPECT_EQ(ttumRecord(credit) + "\r\n",
              ttumLine("12345\xe9", "12345678", 'C', "1.00", "\xe9?" + std::string(28, 'x')));
}

TEST(TtumRecord, AnAmountTooWideForItsFieldIsRefused) {
    const TtumEntry credit{"1", "1", 'C', rupees("1234567890123456.00"), ""};
    EXPECT_THROW((void)ttumRecord(credit), TtumFieldError);
}

TEST(TtumFile, NameFollowsHeadOfficeFileNumberAndDate) {
    EXPECT_EQ(ttumFileName("87654321", 2, kDay), "87654321_kolva_2_081220170000.txt");
    EXPECT_EQ(ttumFileName(" 87654321 ", 0, kDay), "87654321_kolva_0_081220170000.txt");
    EXPECT_TRUE(isTtumFileName("87654321_kolva_12_010120240000.txt", "87654321"));
    for (const char* other : {"87654321_kolva_.txt", "Tav_processed.txt", "notes.txt", "11111111_kolva_1_081220170000.txt",
                              "87654321_kolva_1_081220170000.txt.part", "invalid_ac_no_081220171015.txt"})
        EXPECT_FALSE(isTtumFileName(other, "87654321")) << other;
}

TEST(TtumFile, CreditsThenTheDebitOfTheirExactTotal) {
    TempFolder folder{"tavrine-ttum"};
    TtumFileWriter file(folder.path(), "87654321", 1, kDay);
    file.credit({"1000000001", "11111111", 'C', rupees("100.00"), "A-1"});
    file.credit({"1000000002", "11111111", 'C', rupees("250"), "A-2"});
    file.credit({"1000000003", "22222222", 'C', rupees("600.50"), "A-3"});
    const auto path = file.finish();
    EXPECT_EQ(path, folder / "87654321_kolva_1_081220170000.txt");
    EXPECT_EQ(fileText(path), ttumLine("1000000001", "11111111", 'C', "100.00", "A-1") +
                                  ttumLine("1000000002", "11111111", 'C', "250.00", "A-2") +
                                  ttumLine("1000000003", "22222222", 'C', "600.50", "A-3") +
                                  ttumLine("041087654321", "87654321", 'D', "950.50", "Kolva_for_08122017"));
}

TEST(TtumFile, ManySmallAmountsTotalExactly) {
    TempFolder folder{"tavrine-ttum"};
    TtumFileWriter file(folder.path(), "87654321", 1, kDay);
    for (int i = 0; i < 5000; ++i) file.credit({"1", "11111111", 'C', rupees("0.10"), ""});
    EXPECT_EQ(file.total(), rupees("500.00"));
    const std::string text = fileText(file.finish());
    EXPECT_EQ(text.substr(text.size() - 988), ttumLine("041087654321", "87654321", 'D', "500.00", "Kolva_for_08122017"));
}

TEST(TtumFile, AnUnfinishedFileLeavesNothingUnderEitherName) {
    TempFolder folder{"tavrine-ttum"};
    {
        TtumFileWriter file(folder.path(), "87654321", 3, kDay);
        file.credit({"1", "11111111", 'C', rupees("1.00"), ""});
        EXPECT_FALSE(std::filesystem::exists(folder / "87654321_kolva_3_081220170000.txt"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(TtumFile, DeletingTouchesOnlyTheHeadOfficesTtumFiles) {
    TempFolder folder{"tavrine-ttum"};
    for (const char* name : {"87654321_kolva_1_011220170000.txt", "87654321_kolva_0_081220170000.txt", "Tav_processed.txt",
                             "notes.txt", "invalid_ac_no_081220171015.txt"})
        std::ofstream(folder / name) << "x";
    EXPECT_EQ(deleteTtumFiles(folder.path(), "87654321").size(), 2U);
    EXPECT_FALSE(std::filesystem::exists(folder / "87654321_kolva_1_011220170000.txt"));
    for (const char* kept : {"Tav_processed.txt", "notes.txt", "invalid_ac_no_081220171015.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
}

}  // namespace
}  // namespace tavrine::cycle::ttum
