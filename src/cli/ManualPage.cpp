/*
 * Writes the manual page from the parser's own declarations. roff escapes every piece of text.
 * describeOptions writes one tagged paragraph for each option of a command. manualPage wraps the
 * commands and their options in fixed sections, and the exit statuses it prints come from the same
 * constants the commands return, so the page follows any change to them.
 */
#include "cli/ManualPage.h"

#include <sstream>

#include "cli/Command.h"

namespace tavrine::cli {

namespace {

// Text as roff shows it: backslashes and hyphens escaped, no line starting as a request.
std::string roff(std::string_view text) {
    // Each backslash becomes \e, which roff prints as a backslash, and each hyphen becomes \-, a
    // plain minus that is not read as a hyphenation point: "--date" becomes "\-\-date".
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A leading '.' or apostrophe would make roff read the line as a request; the zero-width \& in
    // front makes it print as text instead.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

void describeOptions(std::ostream& out, const CLI::App& command) {
    for (const CLI::Option* option : command.get_options()) {
        // The help option is left out whether its name is "--help" or begins with "-h,".
        if (option->get_name() == "--help" || option->get_name().find("-h,") == 0) continue;
        out << ".TP\n";
        // Named options are set in bold and positional ones in italic, the usual style for command
        // names and the values that stand in for them.
        if (option->nonpositional()) {
            out << "\\fB" << roff(option->get_name()) << "\\fR";
            // A type size of zero marks a flag that takes no value, so no placeholder follows it:
            // --folder appears as "\-\-folder DIR", while --yes shows only its bold name.
            if (option->get_type_size() != 0) out << " \\fI" << roff(option->get_type_name()) << "\\fR";
        } else {
            out << "\\fI" << roff(option->get_name()) << "\\fR";
        }
        if (option->get_required()) out << " (required)";
        // The description goes on the line after the tag, which is where .TP puts a paragraph's
        // body.
        out << "\n" << roff(option->get_description()) << "\n";
    }
}

}  // namespace

std::string manualPage(const CLI::App& program) {
    std::ostringstream out;
    // The date field of .TH is left empty, so no build date is printed on the page.
    out << ".TH TAVRINE\\-BRIDGE 1 \"\" \"tavrine-bridge\" \"User Commands\"\n"
        << ".SH NAME\ntavrine\\-bridge \\- Tavrine Bridge Tool: wage-payment orders to bank upload files\n"
        << ".SH SYNOPSIS\n.B tavrine\\-bridge\n[\\fB\\-\\-folder\\fR \\fIDIR\\fR]\n.br\n"
        << ".B tavrine\\-bridge\n\\fICOMMAND\\fR [\\fIOPTIONS\\fR]\n"
        << ".SH DESCRIPTION\n"
        << "A desktop tool for a head post office. It reads the wage-payment orders (FTOs) of the rural "
           "employment scheme that the sibling savings system stores on a SQL Server, runs the daily payment "
           "cycle that writes the TTUM bank upload files, carries the bank's outcome back into the payment "
           "records and writes the office's reports.\n.PP\n"
        << "Without a command the desktop program starts at its login window. Every window also runs from the "
           "command line: the command logs in, runs the main window's start-up checks, then does in the window "
           "what a person does; questions are answered by \\fB\\-\\-answer\\fR, \\fB\\-\\-yes\\fR or "
           "\\fB\\-\\-no\\fR, messages are printed as [title] text and reports by their path.\n"
        << "Run \\fBtavrine\\-bridge\\fR \\fICOMMAND\\fR \\fB\\-\\-help\\fR for one command's options.\n"
        << ".SH COMMANDS\n";
    // The empty filter returns every subcommand; a subcommand whose group is empty is the parser's
    // hidden kind and is left out of the page.
    for (const CLI::App* command : program.get_subcommands({})) {
        if (command->get_group().empty()) continue;  // hidden
        out << ".SS " << roff(command->get_name()) << "\n" << roff(command->get_description()) << "\n";
        describeOptions(out, *command);
        // Subcommands one level down are listed under both names joined by a space; they are not
        // filtered by group, and deeper levels are not walked.
        for (const CLI::App* inner : command->get_subcommands({})) {
            out << ".SS " << roff(command->get_name() + " " + inner->get_name()) << "\n"
                << roff(inner->get_description()) << "\n";
            describeOptions(out, *inner);
        }
    }
    // The FILES and ENVIRONMENT sections are fixed text and do not follow the parser's
    // declarations.
    out << ".SH FILES\n"
        << ".TP\n\\fI~/.local/share/tavrine\\-bridge/\\fR\n"
           "The program folder when \\fB\\-\\-folder\\fR is not given (\\fI$XDG_DATA_HOME/tavrine\\-bridge\\fR "
           "when that is set). It holds everything below; TTUM generation deletes the earlier \\fI*.txt\\fR "
           "upload files in it.\n"
        << ".TP\n\\fIpcode.db\\fR\nThe settings store: the server name and the encoded \\fBsa\\fR password, "
           "and the account import's work table. The desktop program's first start in a folder creates it empty "
           "and opens the settings window; \\fBtavrine\\-bridge init\\fR does the same for scripted set-ups.\n"
        << ".TP\n\\fIserver/\\fR\nThe embedded server's databases (one SQLite file each), used when the "
           "server name is \\fB(embedded)\\fR.\n"
        << ".TP\n\\fI*.txt\\fR\nReports and TTUM upload files, written into the program folder.\n"
        << ".TP\n\\fIprint\\-report.sh\\fR, \\fIsb.txt\\fR\nThe site's print script and the copy of the "
           "report it prints.\n"
        << ".SH ENVIRONMENT\n"
        << ".TP\n\\fBLC_ALL\\fR, \\fBLC_TIME\\fR, \\fBLANG\\fR\nThe locale's short date format must be "
           "day-month-year with a four-digit year (for example \\fBen_GB.UTF\\-8\\fR); otherwise the main "
           "window asks for it to be changed and the program ends. The menu entry starts the program as "
           "\\fBenv LC_TIME=en_GB.UTF\\-8 tavrine\\-bridge gui\\fR (the package brings every locale through "
           "\\fBlocales\\-all\\fR); start it so by hand, or with \\fBLC_ALL=en_GB.UTF\\-8\\fR when "
           "\\fBLC_ALL\\fR is set.\n"
        << ".TP\n\\fBXDG_DATA_HOME\\fR\nWhere the default program folder lies.\n"
        << ".TP\n\\fBQT_QPA_PLATFORM\\fR\nThe desktop program's display platform (\\fBoffscreen\\fR runs "
           "it without a display).\n"
        << ".TP\n\\fBTAVRINE_BRIDGE_FIRST_WINDOW\\fR\nWhen set, the desktop program prints the date format it "
           "sees, prints and acknowledges each message box, and ends once its first window is shown, printing the "
           "window's name: a check of an installation without anyone at the screen.\n"
        << ".SH \"EXIT STATUS\"\n"
        << ".TP\n\\fB" << kExitOk << "\\fR\nThe command did what was asked.\n"
        << ".TP\n\\fB" << kExitRefused
        << "\\fR\nA window refused, a login failed, or an error was shown.\n"
        << ".TP\n\\fB" << kExitUsage << "\\fR\nAn unknown command or option, or a missing or bad value.\n"
        << ".SH \"SEE ALSO\"\n\\fBodbcinst\\fR(1), \\fBlp\\fR(1)\n";
    return out.str();
}

}  // namespace tavrine::cli
