// Running the built `vorlane` program from a test: exit status and both output streams.
#pragma once
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorlane_test {

struct ToolRun {
    int status;  // exit status, or 128 + signal
    std::string out, err;
};

inline std::string Quote(const std::string& s) { return "'" + s + "'"; }

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `args` as a shell would split them; the streams go through files in `scratch`.
inline ToolRun RunVorlane(const std::string& args, const std::string& scratch) {
    const std::string outFile = scratch + "/stdout.txt", errFile = scratch + "/stderr.txt";
    const std::string command = Quote(VORLANE_TOOL_PATH) + " " + args + " >" + Quote(outFile) + " 2>" + Quote(errFile);
    const int raw = std::system(command.c_str());
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), ReadAll(outFile), ReadAll(errFile)};
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return run;
}

}  // namespace vorlane_test
