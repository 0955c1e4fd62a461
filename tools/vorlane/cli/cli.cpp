#include <cerrno>
#include <cstring>
#include <exception>
#include <string>
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/tool_error.h"
#include "cli/usage_error.h"

namespace vorlane {

int RunCli(const std::vector<std::string>& argList, Console& console) {
    try {
        const Arguments args = ParseArguments(argList);
        if (args.command == "help" || args.command == "version") console.out << args.text;
        else if (args.command == "deform") RunDeform(args, console);
        else if (args.command == "info") RunInfo(args, console);
        else if (args.command == "demo") RunDemo(args, console);
        else if (args.command == "compare") RunCompare(args, console);
        else if (args.command == "rom") RunRom(args, console);
        // A listing lost to a full disk or a closed standard output is a failed run, not a
        // success; deform's product is its files, written and checked already.
        if (args.command != "deform" && !console.out.flush())
            throw ToolError(std::string("cannot write to standard output: ") + std::strerror(errno));
        return 0;
    } catch (const UsageError& e) {
        console.err << "vorlane: " << e.what() << "\n";
        if (argList.empty()) console.err << kUsage;
        else console.err << "run 'vorlane --help' for the usage\n";
        return 2;
    } catch (const Interrupted& e) {
        console.err << "vorlane: " << e.what() << "\n";
        return 128 + e.SignalNumber();
    } catch (const ToolError& e) {
        console.err << "vorlane: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        console.err << "vorlane: unexpected failure: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace vorlane
