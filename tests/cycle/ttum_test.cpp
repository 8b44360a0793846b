// The TTUM generation window on staged lines: preconditions, files byte for byte, old files.
#include <gtest/gtest.h>

#include <fstream>

#include "CycleWorld.h"
#include "FixedWidth.h"
#include "cycle/correction/CorrectionWork.h"
#include "cycle/ttum/FrmGenerate.h"
#include "cycle/ttum/GenerateWork.h"
#include "support/FileText.h"

namespace tavrine::cycle {
namespace {

using namespace ttum;
using forms::Icon;
using testsupport::fileText;
using testsupport::ShownMessage;

// The texts as the operator reads them.
const std::string kAlreadyInHistory =
    "Duplicate transactions exists while Generation of TTUM File. Send email to Zuvo, Krtl, Velmora screenshot of the "
    "error and with kolvazal datababse in zip format for solution ";
const std::string kMapHeadOffice = "First Map HO using Mapping Tavrine Office and then retry ";
const std::string kNoDates = "No Data exists for this date to Generate TTUM File...";
const std::string kSplitFirst = "First use Update A/c Status Option and then retry ";

struct GenerationWorld : CycleWorld {
    std::string headOffice;
    std::string dayDigits;  // ddmmyyyy

    GenerationWorld() : CycleWorld({.lines = 10}) {
        headOffice = sibling::officeSolId(sibling::headOffice(ftos.offices));
        const auto day = dateOf(today);
        dayDigits = dayFirst(day);
        std::erase(dayDigits, '/');
    }

    std::filesystem::path file(int number) const {
        return folder / (headOffice + "_kolva_" + std::to_string(number) + "_" + dayDigits + "0000.txt");
    }
    std::string debit(const std::string& total) const {
        return ttumLine("0410" + headOffice, headOffice, 'D', total, "Kolva_for_" + dayDigits);
    }

    std::vector<std::filesystem::path> generate() {
        app::StatementRunner sql(*db);
        Generation run{.sql = sql, .dialogs = dialogs, .programFolder = folder.path(), .progress = {}};
        return run.run(dateOf(today));
    }
};

TEST(TtumGeneration, CreditsInSolIdAndAccountOrderThenTheExactDebit) {
    GenerationWorld world;
    world.stageLine("OLD3", "3000000003", "22222222", "REF3", "600.50", "1", world.todayLiteral);
    world.stageLine("OLD1", "3000000009", "11111111", "REF1", "100", "1", world.todayLiteral);
    // 12-character old account and an 18-character reference prefix: 31 characters, cut to 30.
    world.stageLine("123456789012", "3000000002", "11111111", "ABCDEFGHIJKLMNOPQRSTUV", "250.00", "1",
                    world.todayLiteral);

    FrmGenerate window(world.session, world.dialogs);
    window.load();
    EXPECT_EQ(window[ttum::ctl::kDate].items, (std::vector<std::string>{dayFirst(dateOf(world.today))}));
    EXPECT_FALSE(window[ttum::ctl::kGenerate].enabled);
    ASSERT_TRUE(window.pressEnter(ttum::ctl::kDate));
    ASSERT_TRUE(window.click(ttum::ctl::kGenerate));

    EXPECT_EQ(fileText(world.file(1)), ttumLine("3000000002", "11111111", 'C', "250.00", "123456789012-ABCDEFGHIJKLMNOPQ") +
                                           ttumLine("3000000009", "11111111", 'C', "100.00", "OLD1-REF1") +
                                           ttumLine("3000000003", "22222222", 'C', "600.50", "OLD3-REF3") +
                                           world.debit("950.50"));
    EXPECT_EQ(world.dialogs.messages, (std::vector<ShownMessage>{
                                          {"TTUM File is created in " + world.file(1).string(), "Info Data", Icon::Information}}));
    EXPECT_FALSE(window[ttum::ctl::kGenerate].enabled);
}

TEST(TtumGeneration, OneFilePerFileNumberIncludingZero) {
    GenerationWorld world;
    world.stage(12345);
    app::StatementRunner sql(*world.db);
    correction::splitIntoFiles(sql, world.todayLiteral, 3);
    world.stageLine("OLDZ", "3999999999", "11111111", "REFZ", "1.5", "0", world.todayLiteral);

    EXPECT_EQ(world.generate(), (std::vector<std::filesystem::path>{world.file(0), world.file(1), world.file(2), world.file(3)}));
    const std::size_t recordBytes = 988;
    EXPECT_EQ(fileText(world.file(0)), ttumLine("3999999999", "11111111", 'C', "1.50", "OLDZ-REFZ") + world.debit("1.50"));
    EXPECT_EQ(std::filesystem::file_size(world.file(1)), 5001 * recordBytes);
    EXPECT_EQ(std::filesystem::file_size(world.file(2)), 5001 * recordBytes);
    EXPECT_EQ(std::filesystem::file_size(world.file(3)), 2346 * recordBytes);
    const std::string third = fileText(world.file(3));
    EXPECT_EQ(third.substr(third.size() - recordBytes), world.debit("234500.00"));
    EXPECT_EQ(world.dialogs.messages.size(), 4U);
}

TEST(TtumGeneration, OnlyEarlierTtumFilesAreDeleted) {
    GenerationWorld world;
    world.stageLine("OLD1", "3000000001", "11111111", "REF1", "10", "1", world.todayLiteral);
    const auto old = world.folder / (world.headOffice + "_kolva_4_010120200000.txt");
    for (const auto& name : {old, world.folder / "Tav_processed.txt", world.folder / "notes.txt"}) std::ofstream(name) << "x";
    world.generate();
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(world.folder / "Tav_processed.txt"));
    EXPECT_TRUE(std::filesystem::exists(world.folder / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(world.file(1)));
}

TEST(TtumGeneration, PreconditionsRefuseBeforeAnythingIsDeleted) {
    struct Case {
        std::string name;
        std::string setUp;
        std::string message;
    };
    const std::vector<Case> cases{
        {"unmapped head office", "update kolvazal.dbo.Poinfo set Sol_id = null where POCategory = 'H'", kMapHeadOffice},
        {"not split", "update kolvazal.dbo.TavrineTrantemp set filenumber = null", kSplitFirst},
        {"blank account", "update kolvazal.dbo.TavrineTrantemp set TavrineNumber = null", kSplitFirst},
        {"already in history",
         "insert into kolvazal.dbo.TavrineTransactions (DorvaniNo, TransDate, Msgserial, ReferenceNo, pocode, Amount, "
         "PreparedDate, Status) select DorvaniNo, TransDate, Msgserial, ReferenceNo, pocode, Amount, PreparedDate, 'P' "
         "from kolvazal.dbo.TavrineTrantemp",
         kAlreadyInHistory},
    };
    for (const auto& c : cases) {
        GenerationWorld world;
        world.stageLine("OLD1", "3000000001", "11111111", "REF1", "10", "1", world.todayLiteral);
        const auto old = world.folder / (world.headOffice + "_kolva_1_010120200000.txt");
        std::ofstream(old) << "x";
        world.db->execute(c.setUp);
        EXPECT_TRUE(world.generate().empty()) << c.name;
        EXPECT_TRUE(std::filesystem::exists(old)) << c.name;
        EXPECT_EQ(world.dialogs.messages, (std::vector<ShownMessage>{{c.message, "Info Data", Icon::Information}})) << c.name;
    }
}

TEST(TtumGeneration, TheWindowWithoutExtractionDates) {
    GenerationWorld world;
    FrmGenerate window(world.session, world.dialogs);
    window.load();
    EXPECT_EQ(world.dialogs.messages, (std::vector<ShownMessage>{{kNoDates, "Info Data", Icon::Information}}));
    EXPECT_FALSE(window[ttum::ctl::kDate].enabled);
    EXPECT_FALSE(window[ttum::ctl::kGenerate].enabled);
}

TEST(TtumGeneration, AFileThatCannotBeWrittenLeavesNoPartialFile) {
    GenerationWorld world;
    world.stage(3);
    app::StatementRunner sql(*world.db);
    correction::splitIntoFiles(sql, world.todayLiteral, 1);
    // A folder where the file should go makes the rename fail after the records were written.
    std::filesystem::create_directory(world.file(1));
    std::ofstream(world.file(1) / "inside") << "x";
    EXPECT_THROW(world.generate(), std::exception);
    EXPECT_TRUE(std::filesystem::is_directory(world.file(1)));
    for (const auto& entry : std::filesystem::directory_iterator(world.folder.path()))
        EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
}

}  // namespace
}  // namespace tavrine::cycle
