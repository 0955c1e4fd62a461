// Running the built `vorlane` program as a user would, for the tests: exit status, standard
// output and standard error, with a time limit so that a hang fails the test instead of stalling it.
#pragma once
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "cli/commands.h"

namespace vorlane_test {

struct ToolRun {
    int status;  // exit status, or 128 + signal; 124 when the time limit ended it
    std::string out, err;
};

inline std::string Quote(const std::string& s) { return "'" + s + "'"; }

inline std::string TakeFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    return text.str();
}

// `seconds` is a hang guard only: generous for a sanitizer build on a loaded machine.
inline ToolRun RunTool(const std::string& args, const std::string& scratch, int seconds = 300) {
    const std::string outFile = scratch + "/stdout.txt", errFile = scratch + "/stderr.txt";
    const std::string command = "timeout " + std::to_string(seconds) + " " + Quote(VORLANE_TOOL_PATH) + " " + args +
                                " >" + Quote(outFile) + " 2>" + Quote(errFile) + " </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), TakeFile(outFile), TakeFile(errFile)};
}

// The command line `args` (without the program's name) run in this process, as main() would.
inline ToolRun RunInProcess(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    vorlane::Console console{out, err, false};
    const int status = vorlane::RunCli(args, console);
    return {status, out.str(), err.str()};
}

// Every file and folder under `dir` (nothing if it does not exist).
inline std::vector<std::string> EntriesUnder(const std::string& dir) {
    std::vector<std::string> entries;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        entries.push_back(it->path().string());
    return entries;
}

}  // namespace vorlane_test
