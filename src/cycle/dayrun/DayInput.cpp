#include "cycle/dayrun/DayInput.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_set>

#include "common/Text.h"
#include "cycle/dayrun/CsvRecords.h"
#include "cycle/dayrun/DayStatements.h"
#include "cycle/rejection/RejectionWork.h"
#include "cycle/transactionid/TransactionIdWork.h"

namespace tavrine::cycle::dayrun {
namespace {

bool isNote(const CsvRecord& record) { return !record.fields.empty() && record.fields.front().starts_with('#'); }

// Reads `file`, handing each record that is not a note to `check`, which returns what is wrong
// with it (empty when nothing).
void eachLine(const std::filesystem::path& file, std::vector<std::string>& problems,
              const std::function<std::string(const CsvRecord&)>& check) {
    try {
        readCsv(file, [&](const CsvRecord& record) {
            if (isNote(record)) return;
            if (record.fields.size() != 2) {
                problems.push_back(file.string() + ":" + std::to_string(record.line) + ": two fields expected, " +
                                   std::to_string(record.fields.size()) + " found");
                return;
            }
            if (std::string why = check(record); !why.empty())
                problems.push_back(file.string() + ":" + std::to_string(record.line) + ": " + why);
        });
    } catch (const CsvError& e) {
        problems.push_back(e.what());
    }
}

std::unordered_set<std::string> knownAccounts(app::StatementRunner& sql) {
    std::unordered_set<std::string> accounts;
    auto rs = sql.query(knownAccountNumbers());
    while (rs->next())
        if (!rs->at(0).isNull()) accounts.insert(trimmed(rs->at(0).toText()));
    return accounts;
}

std::set<int> dayFileNumbers(app::StatementRunner& sql, std::chrono::year_month_day today) {
    std::set<int> numbers;
    for (const auto& row : sql.rows(stagedFileNumbers()).rows) numbers.insert(static_cast<int>(row[0].toInteger()));
    for (const auto& row : sql.rows(processedFiles(today)).rows) numbers.insert(static_cast<int>(row[0].toInteger()));
    return numbers;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

DayInput readDayInput(app::StatementRunner& sql, const std::filesystem::path& rejections,
                      const std::filesystem::path& identifiers, std::chrono::year_month_day today) {
    DayInput input;
    if (!rejections.empty()) {
        const auto accounts = knownAccounts(sql);
        std::unordered_set<std::string> seen;
        eachLine(rejections, input.problems, [&](const CsvRecord& record) -> std::string {
            const std::string& account = record.fields[0];
            const std::string& reason = record.fields[1];
            if (account.empty()) return "no account number";
            if (!accounts.contains(account)) return "account " + account + " is neither in the account map nor staged";
            if (!seen.insert(account).second) return "account " + account + " is rejected twice";
            if (std::find(rejection::kReasons.begin(), rejection::kReasons.end(), reason) == rejection::kReasons.end())
                return "\"" + reason + "\" is not one of the reasons \"Invalid AC Number\", \"Account Closed\", \"Account Trf Out\"";
            input.rejections.push_back(RejectionLine{.line = record.line, .account = account, .reason = reason});
            return {};
        });
    }
    if (!identifiers.empty()) {
        const auto files = dayFileNumbers(sql, today);
        std::set<int> seen;
        eachLine(identifiers, input.problems, [&](const CsvRecord& record) -> std::string {
            const std::string& number = record.fields[0];
            const std::string identifier = upper(record.fields[1]);
            if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(number) == 0)
                return "\"" + number + "\" is not a file number";
            const int file = std::stoi(number);
            if (!files.empty() && !files.contains(file)) return "file " + number + " is not one of the day's files";
            if (!seen.insert(file).second) return "file " + number + " is given twice";
            if (identifier.size() < transactionid::kShortestIdentifier || identifier.size() > transactionid::kLongestIdentifier)
                return "the transaction ID \"" + identifier + "\" must have 5 to 20 characters";
            input.identifiers.push_back(IdentifierLine{.line = record.line, .fileNumber = file, .identifier = identifier});
            return {};
        });
    }
    if (!input.usable()) {
        input.rejections.clear();
        input.identifiers.clear();
    }
    return input;
}

}  // namespace tavrine::cycle::dayrun
