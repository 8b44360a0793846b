// tavrine-bridge run-day: a whole processing day on a program folder, window after window as an
// operator works through it: extraction, account correction and split, TTUM generation, the
// rejections of a CSV file followed by regeneration, the processed-data update and the bank's
// transaction IDs of a CSV file. Messages and written files go to standard output, each step's
// progress and figures to standard error; the first refusal ends the day with its message.
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iomanip>

#include "cli/DayEndCommands.h"
#include "common/Text.h"
#include "cycle/correction/FrmCorrectAcNo.h"
#include "cycle/extraction/FrmWrongcode.h"
#include "cycle/rejection/FrmReGenerate.h"
#include "cycle/transactionid/FrmTransactionID.h"
#include "cycle/ttum/FrmGenerate.h"
#include "cycle/update/FrmUpdate.h"

namespace tavrine::cli {
namespace {

struct RunDayOptions {
    CycleOptions cycle;
    std::string rejections;
    std::string transactionIds;
    void declare(CLI::App& command) {
        cycle.declare(command);
        command.add_option("--rejections", rejections, "CSV file of core-banking account numbers and reasons to reject")
            ->check(CLI::ExistingFile);
        command.add_option("--transaction-ids", transactionIds, "CSV file of upload file numbers and transaction IDs")
            ->check(CLI::ExistingFile);
    }
};

// The two fields of each line of a CSV file; blank lines and lines starting with '#' are skipped.
std::vector<std::pair<std::string, std::string>> csvPairs(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (path.empty()) return pairs;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trimmed(line).empty() || trimmed(line).starts_with('#')) continue;
        const auto comma = line.find(',');
        if (comma == std::string::npos) throw std::runtime_error(path + ": no comma in \"" + line + "\"");
        pairs.emplace_back(trimmed(line.substr(0, comma)), trimmed(line.substr(comma + 1)));
    }
    return pairs;
}

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

class Day {
public:
    explicit Day(HeadlessProgram& program) : program_(program) {}

    // Opens the window of the menu entry and runs `act` on it, timed, echoing its progress label
    // (if it has one); false when refused.
    template <class Window>
    bool step(const std::string& name, std::string_view menuEntry, const char* progressLabel,
              const std::function<bool(Window&)>& act) {
        std::cerr << "run-day: " << name << "...\n";
        const auto start = std::chrono::steady_clock::now();
        auto opened = program_.openWindow(menuEntry);
        auto* window = dynamic_cast<Window*>(opened.get());
        if (window && progressLabel) echoProgress(*window, progressLabel, "  ");
        const bool done = window && act(*window);
        opened.reset();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::cerr << "run-day: " << name << (done ? "" : " refused") << ": " << std::fixed << std::setprecision(2)
                  << took.count() << " s, peak " << peakMegabytes() << " MB\n";
        return done;
    }

private:
    HeadlessProgram& program_;
};

bool printed(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) std::cout << file.string() << "\n";
    return !files.empty();
}

int runDay(const RunDayOptions& options) {
    std::vector<std::pair<std::string, std::string>> rejections, transactionIds;
    try {
        rejections = csvPairs(options.rejections);
        transactionIds = csvPairs(options.transactionIds);
    } catch (const std::runtime_error& e) {
        std::cerr << "tavrine-bridge run-day: " << e.what() << "\n";
        return kExitUsage;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const app::WindowCatalogue windows = catalogue::programWindows();
        HeadlessProgram program(options.cycle.login, options.cycle.answers, windows);
        // An operator running the day confirms what the windows ask, unless told otherwise.
        if (!options.cycle.answers.no) program.dialogs().answerAllWith(forms::Answer::Yes);
        if (!program.openMainWindow()) return kExitRefused;
        Day day(program);
        std::string extracted;

        const bool done =
            day.step<cycle::FrmWrongcode>("extraction", "Ecbsdata", cycle::extraction::ctl::kProgress,
                                          [](cycle::FrmWrongcode& w) {
                                              w.click(cycle::extraction::ctl::kExtract);
                                              return w.outcome() == cycle::extraction::ExtractionEnd::Extracted;
                                          }) &&
            day.step<cycle::FrmCorrectAcNo>("correction and split", "corstatus", cycle::correction::ctl::kProgress,
                                            [](cycle::FrmCorrectAcNo& w) {
                                                w.click(cycle::correction::ctl::kUpdate);
                                                return w.files().has_value();
                                            }) &&
            day.step<cycle::FrmGenerate>("TTUM generation", "TTUMFILE", cycle::ttum::ctl::kProgress,
                                         [&](cycle::FrmGenerate& w) {
                                             extracted = w.control(cycle::ttum::ctl::kDate).text;
                                             w.pressEnter(cycle::ttum::ctl::kDate);
                                             w.click(cycle::ttum::ctl::kGenerate);
                                             return printed(w.written());
                                         }) &&
            (rejections.empty() ||
             day.step<cycle::FrmReGenerate>("rejection and regeneration", "RTransaction", nullptr,
                                            [&](cycle::FrmReGenerate& w) {
                                                for (const auto& [account, reason] : rejections)
                                                    if (!cycle::rejectAsOperator(w, extracted, account, reason))
                                                        return false;
                                                return printed(cycle::regenerateAsOperator(w, extracted));
                                            })) &&
            day.step<cycle::FrmUpdate>("processed-data update", "Pdata", nullptr,
                                       [&](cycle::FrmUpdate& w) {
                                           return cycle::updateAsOperator(w, extracted) ==
                                                  cycle::update::UpdateOutcome::Completed;
                                       }) &&
            (transactionIds.empty() ||
             day.step<cycle::FrmTransactionID>("transaction IDs", "UpdID", nullptr, [&](cycle::FrmTransactionID& w) {
                 const auto today = localDate(program.dialogs().now());
                 restateEmptiedFileList(program.dialogs(), dayFirst(today));
                 for (const auto& [file, id] : transactionIds)
                     if (!cycle::recordIdentifierAsOperator(w, today, file, id)) return false;
                 return true;
             }));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::cerr << "run-day: " << (done ? "day complete" : "stopped") << ": " << std::fixed << std::setprecision(2)
                  << took.count() << " s, peak " << peakMegabytes() << " MB\n";
        return done ? kExitOk : kExitRefused;
    } catch (const app::LoginError& e) {
        std::cerr << "tavrine-bridge run-day: " << e.what() << "\n";
        return kExitRefused;
    }
}

RegisterCommand reg{optionsCommand("run-day",
                                   "runs a whole processing day: extraction, split, TTUM files, rejections and "
                                   "regeneration, processed-data update, transaction IDs",
                                   runDay)};

}  // namespace
}  // namespace tavrine::cli
