#include "reports/engine/Printing.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace tavrine::reports {
namespace {

// Starts `/bin/sh script argument` in `folder` as a grandchild that no one waits for, so that
// it outlives the program and leaves no zombie behind.
void startDetached(const std::filesystem::path& script, const std::filesystem::path& argument,
                   const std::filesystem::path& folder) {
    std::string shell = "/bin/sh", scriptText = script.string(), argumentText = argument.string(),
                folderText = folder.string();
    char* argv[] = {shell.data(), scriptText.data(), argumentText.data(), nullptr};
    pid_t child = fork();
    if (child < 0) throw PrintError("Cannot start the print script " + scriptText + ": fork failed.");
    if (child == 0) {
        setsid();
        if (fork() != 0) _exit(0);
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        if (chdir(folderText.c_str()) != 0) _exit(127);
        execv(shell.c_str(), argv);
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

void printReport(const std::filesystem::path& report, const std::filesystem::path& programFolder) {
    namespace fs = std::filesystem;
    fs::path spool = programFolder / kSpoolFileName;
    std::error_code ec;
    fs::copy_file(report, spool, fs::copy_options::overwrite_existing, ec);
    if (ec) throw PrintError("Cannot copy the report " + report.string() + " to " + spool.string() + ": " + ec.message());

    fs::path script = programFolder / kPrintScriptName;
    if (!fs::is_regular_file(script, ec))
        throw PrintError("File not found: " + script.string() + ". The site's print script is missing; the report was copied to " +
                         spool.string() + ".");
    startDetached(script, spool, programFolder);
}

std::filesystem::path installLpPrintScript(const std::filesystem::path& programFolder) {
    namespace fs = std::filesystem;
    fs::path script = programFolder / kPrintScriptName;
    std::error_code ec;
    if (fs::exists(script, ec)) return script;
    std::ofstream out(script, std::ios::binary);
    out << "#!/bin/sh\n"
           "# Prints a report's spool copy on the default printer; change it to suit this site.\n"
           "exec lp -o landscape -o cpi=15 -o lpi=8 \"$1\"\n";
    out.close();
    if (!out) throw PrintError("Cannot write the print script " + script.string() + ".");
    fs::permissions(script, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    return script;
}

}  // namespace tavrine::reports
