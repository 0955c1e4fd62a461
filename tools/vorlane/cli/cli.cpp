/*
 * Turns a command line into one sub-command call and an exit status. The arguments are parsed
 * first, the matching command runs with the shared console, and standard output is flushed before
 * success is reported. Failures travel as exceptions to the handlers at the end, which print one
 * message on the error stream and pick the status.
 */
#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "tool_error.h"
#include "cli/usage_error.h"
#include "io/visible_text.h"

namespace vorlane {

int RunCli(const std::vector<std::string>& argList, Console& console) {
    try {
        const Arguments args = ParseArguments(argList);
        // A command that matches no branch would fall through to the flush and return 0, so a name
        // the parser accepts needs a branch here.
        if (args.command == "help" || args.command == "version") console.out << args.text;
        else if (args.command == "deform") RunDeform(args, console);
        else if (args.command == "info") RunInfo(args, console);
        else if (args.command == "demo") RunDemo(args, console);
        else if (args.command == "compare") RunCompare(args, console);
        else if (args.command == "rom") RunRom(args, console);
        // A listing lost to a full disk or a closed standard output is a failed run, not a
        // success; a run's files are in place by then, and the message says so.
        if (!console.out.flush()) {
            const bool wrote = args.command == "deform" || args.command == "compare" || args.command == "rom" || args.command == "demo";
            throw ToolError(std::string("cannot write to standard output: ") + std::strerror(errno) +
                            (wrote ? "; the files of this run were written all the same" : ""));
        }
        return 0;
    } catch (const UsageError& e) {
        console.err << "vorlane: " << Visible(e.what()) << "\n";
        // An empty command line gets the whole usage text; a faulty one gets a hint, so its
        // message stays in view.
        if (argList.empty()) console.err << kUsage;
        else console.err << "run 'vorlane --help' for the usage\n";
        return 2;
    } catch (const Interrupted& e) {
        console.err << "vorlane: " << Visible(e.what()) << "\n";
        // The shell convention for a run ended by a signal: SIGINT, number 2, gives 130.
        return 128 + e.SignalNumber();
    } catch (const ToolError& e) {
        console.err << "vorlane: " << Visible(e.what()) << "\n";
        return 1;
    } catch (const std::exception& e) {
        console.err << "vorlane: unexpected failure: " << Visible(e.what()) << "\n";
        return 1;
    }
}

}  // namespace vorlane
