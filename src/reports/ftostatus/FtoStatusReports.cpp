#include "reports/ftostatus/FtoStatusReports.h"

#include "app/shell/Support.h"
#include "common/Dates.h"
#include "common/Text.h"
#include "reports/engine/ReportFields.h"

namespace tavrine::reports::ftostatus {
namespace {

const std::vector<std::string> kWideHeaderHeadings{
    " Received  |                                                                                |    Received      |  Updated    |    Status   ",
    "   Date    |         FTO Number                                                             |------------------|   Date      |             ",
    "           |                                                                                | Nos  |    Amount |             |            ",
};

const std::vector<std::string> kNarrowHeaderHeadings{
    " Received  |                                                                               |    Received      |  Updated    |    Status   ",
    "   Date    |         FTO Number                                                            |------------------|   Date      |             ",
    "           |                                                                               | Nos  |    Amount |             |            ",
};

const std::vector<std::string> kWideLineHeadings{
    " Post Office Name       |  Account No.         | Worker's Name &              | Amount     | Status                    ",
    "   Date                 |                      | Reference No.                |            |     ",
};

const std::vector<std::string> kNarrowLineHeadings{
    " Post Office Name       |  Account No.  | Worker's Name &              | Amount     | Status                    ",
    "   Date                 |               | Reference No.                |            |     ",
};

constexpr std::size_t kLineRuleAbove = 118;
constexpr std::size_t kLineRuleBelow = 116;
constexpr std::size_t kNameCut = 25;
constexpr std::size_t kTotalIndent = 85;
constexpr std::size_t kTotalRule = 140;

// A stored stamp that differs from the one the server recomputed (both present).
bool stampDiffers(const sql::Value& stored, const sql::Value& recomputed) {
    return !stored.isNull() && !recomputed.isNull() && stored.toInteger() != recomputed.toInteger();
}

Column cutTo(Column column, std::size_t characters) {
    column.cut = characters;
    return column;
}

FtoStatusLayout serialFamily(Search search) {
    return {.search = search,
            .firstRule = 144,
            .secondRule = 144,
            .headerHeadings = kNarrowHeaderHeadings,
            .lineHeadings = kNarrowLineHeadings,
            .accountWidth = 14,
            .notProcessedLine = "Not Processed"};
}

}  // namespace

FtoStatusLayout byFtoNumber() {
    return {.search = Search::FtoNumber,
            .headerHeadings = kWideHeaderHeadings,
            .lineHeadings = kWideLineHeadings,
            .notProcessedLine = " Not Processed"};
}

FtoStatusLayout byMessageSerial() { return serialFamily(Search::MessageSerial); }

FtoStatusLayout byStatementNumber() {
    FtoStatusLayout layout = serialFamily(Search::PartOfNumber);
    layout.firstRule = 139;
    layout.secondRule = 140;
    layout.totalBlock = true;
    return layout;
}

FtoStatusLayout byPfmsStatementNumber() {
    FtoStatusLayout layout = serialFamily(Search::PartOfNumber);
    layout.firstRule = 104;
    layout.secondRule = 103;
    return layout;
}

HeaderStatus headerStatus(const sql::ResultSet& row) {
    HeaderStatus status;
    if (!row["msgserial2"].isNull()) {
        status.text = "Processed fully";
    } else if (row["flag"].isNull() && row["dateupd"].isNull()) {
        status.text = "Not processed";
        status.notProcessed = true;
    } else {
        status.text = "FTO Helpup";
    }
    if (stampDiffers(row["updchk"], row["upchknew"])) status.text = kTampered;
    return status;
}

std::string lineStatus(const sql::ResultSet& row, const FtoStatusLayout& layout, bool ftoNotProcessed) {
    std::string status;
    const sql::Value& flag = row["flag"];
    if (!flag.isNull()) {
        const std::string code = trimmed(flag.toText());
        if (code == "P") status = "Processed";
        else if (code == "R") status = "Invalid Dorvani Code";
        else if (code == "I") status = "Invalid Account Number";
        else if (code == "D") status = "Duplicate";
        else if (code == "M") status = "Manual Payment";
    }
    if (ftoNotProcessed) {
        status = layout.notProcessedLine;
    } else if (flag.isNull() || row["formno"].isNull() || row["updatechk"].isNull() || row["processdate"].isNull()) {
        status = "Incomplete Process";
    }
    if (stampDiffers(row["updatechk"], row["updatenew"])) status = kTampered;
    return status;
}

std::vector<std::string> headingBlock(const FtoStatusLayout& layout, std::chrono::year_month_day today) {
    std::vector<std::string> lines{std::string(kOfficeNameLine), "", "FTO Status as on " + dayFirst(today),
                                   dashRule(layout.firstRule)};
    lines.insert(lines.end(), layout.headerHeadings.begin(), layout.headerHeadings.end());
    lines.push_back(dashRule(layout.secondRule));
    return lines;
}

std::vector<Column> headerColumns() {
    Column status = fixed({});
    status.compute = [](const sql::ResultSet& row) { return headerStatus(row).text; };
    return {L("tdate2", 13, ValueForm::Date),
            L("ftonumber", 80, ValueForm::Trimmed),
            R("numberrecd", 5, ValueForm::Trimmed),
            totalled(R("amountrecd", 13, ValueForm::AmountPlain)),
            R("dateupd", 13, ValueForm::Date),
            fixed("  "),
            status};
}

std::vector<Column> lineColumns(const FtoStatusLayout& layout, bool ftoNotProcessed) {
    Column status = fixed({});
    status.compute = [layout, ftoNotProcessed](const sql::ResultSet& row) {
        return lineStatus(row, layout, ftoNotProcessed);
    };
    return {cutTo(L("poname", 27, ValueForm::Trimmed), kNameCut),
            L("workeraccount", layout.accountWidth, ValueForm::Trimmed),
            cutTo(L("workername", 27, ValueForm::Trimmed), kNameCut),
            R("amount", 15, ValueForm::AmountPlain),
            fixed("  "),
            status};
}

std::vector<Column> referenceColumns() {
    return {fixed(blanks(41)), cutTo(L("referenceno", 0, ValueForm::Trimmed), kNameCut)};
}

std::vector<std::string> lineSectionHeading(const FtoStatusLayout& layout) {
    std::vector<std::string> lines{"", dashRule(kLineRuleAbove)};
    lines.insert(lines.end(), layout.lineHeadings.begin(), layout.lineHeadings.end());
    lines.push_back(dashRule(kLineRuleBelow));
    return lines;
}

std::vector<std::string> totalBlock(const AmountTotal& total) {
    return {dashRule(kTotalRule),
            blanks(kTotalIndent) + "Total Amount " + fieldR(formatAmount(total.sum(), AmountForm::Plain), 13),
            dashRule(kTotalRule), "", ""};
}

std::vector<std::string> tamperedNote() {
    return {"", "",
            "(***)- For this Status Kindly send your kolvazal database backup with FTO details to " +
                std::string(app::kSupportMailbox),
            "for solution"};
}

}  // namespace tavrine::reports::ftostatus
