#include "reports/engine/Printing.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

namespace tavrine::reports {
namespace {

// Runs `/bin/sh script argument` in `folder` and waits for it. Returns its exit status (128 + the
// signal when a signal ended it) and the first line it wrote to its error output.
struct ScriptEnd {
    int status = 0;
    std::string firstErrorLine;
};

ScriptEnd runScript(const std::filesystem::path& script, const std::filesystem::path& argument,
                    const std::filesystem::path& folder) {
    std::string shell = "/bin/sh", scriptText = script.string(), argumentText = argument.string(),
                folderText = folder.string();
    char* argv[] = {shell.data(), scriptText.data(), argumentText.data(), nullptr};
    int errors[2];
    if (pipe(errors) != 0) throw PrintError("Cannot start the print script " + scriptText + ": no pipe.");
    pid_t child = fork();
    if (child < 0) {
        close(errors[0]);
        close(errors[1]);
        throw PrintError("Cannot start the print script " + scriptText + ": fork failed.");
    }
    if (child == 0) {
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
        }
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        close(errors[1]);
        if (chdir(folderText.c_str()) != 0) _exit(127);
        execv(shell.c_str(), argv);
        _exit(127);
    }
    close(errors[1]);
    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(errors[0], buffer, sizeof buffer);
        if (got > 0) {
            if (output.size() < 65536) output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(errors[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ScriptEnd end;
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    end.firstErrorLine = output.substr(0, output.find('\n'));
    if (!end.firstErrorLine.empty() && end.firstErrorLine.back() == '\r') end.firstErrorLine.pop_back();
    return end;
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
    const ScriptEnd end = runScript(script, spool, programFolder);
    if (end.status != 0)
        throw PrintError("The report was not printed: the print script " + script.string() + " ended with exit status " +
                         std::to_string(end.status) + (end.firstErrorLine.empty() ? "." : ": " + end.firstErrorLine));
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
