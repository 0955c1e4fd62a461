// Running the built `vorlane` program in the tests, with what it printed and its exit status.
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

inline std::string SlurpAndRemove(const std::string& path) {
    std::stringstream text;
    {
        std::ifstream in(path);
        text << in.rdbuf();
    }
    std::filesystem::remove(path);
    return text.str();
}

// `args` as a shell would take them; `scratch` holds the captured output while it runs.
inline ToolRun RunTool(const std::string& args, const std::string& scratch) {
    const std::string outFile = scratch + "/stdout.txt", errFile = scratch + "/stderr.txt";
    const std::string command = Quote(VORLANE_TOOL_PATH) + " " + args + " >" + Quote(outFile) + " 2>" + Quote(errFile);
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), SlurpAndRemove(outFile), SlurpAndRemove(errFile)};
}

inline size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace vorlane_test
