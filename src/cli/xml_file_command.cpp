// tavrine-bridge xml-file: collects processed FTOs in the XML tray and produces the protected
// manual-payment file, as a person does in "XML File Creation", then prints the file's path.
#include "cli/DayEndCommands.h"
#include "cli/TrayPrinting.h"
#include "exchange/manualpay/Frmxmlfile.h"

namespace tavrine::cli {
namespace {

struct XmlFileOptions {
    CycleOptions cycle;
    std::string from;
    std::string to;
    std::string search;
    std::vector<std::string> add;
    std::string date;
    void declare(CLI::App& command) {
        cycle.declare(command);
        command.add_option("--from", from, "first processing day to fetch")->required()->check(dayFirstDate());
        command.add_option("--to", to, "last processing day to fetch")->required()->check(dayFirstDate());
        command.add_option("--search", search, "part of an FTO number to look for among the processed FTOs")
            ->type_name("TEXT");
        command.add_option("--add", add, "a processed FTO to put into the XML tray")->type_name("FTO")->required();
        command.add_option("--date", date, "the XML file generation date")->required()->check(dayFirstDate());
    }
};

int runXmlFile(const XmlFileOptions& options) {
    using exchange::Frmxmlfile;
    namespace ctl = exchange::manualpay::ctl;
    return runCycleWindow<Frmxmlfile>("xml-file", options.cycle, "xmlfile", ctl::kWait, [&](Frmxmlfile& window) {
        window.setDate(ctl::kFrom, *parseDayFirst(options.from));
        window.setDate(ctl::kTo, *parseDayFirst(options.to));
        window.fetch();
        if (!options.search.empty()) {
            window.edit(ctl::kSearchText, options.search);
            window.search();
            for (std::size_t r = 0; r < window.trays().count(exchange::Tray::Backup); ++r)
                window.checkRow(exchange::trays::ctl::kBackupList, static_cast<int>(r), false);
        }
        if (!tickRows(window, exchange::Tray::Backup, options.add)) return kExitRefused;
        window.getBack();
        window.setDate(ctl::kXmlDate, *parseDayFirst(options.date));
        window.generate();
        if (!window.lastFile()) return kExitRefused;
        std::cout << window.lastFile()->string() << "\n";
        return kExitOk;
    });
}

RegisterCommand reg{optionsCommand("xml-file",
                                   "puts processed FTOs into the XML tray and writes the protected manual-payment file",
                                   runXmlFile)};

}  // namespace
}  // namespace tavrine::cli
