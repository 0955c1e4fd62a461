// Running the built `vorlane` program in the tests, and looking at what it left on disk.
#pragma once
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "test_paths.h"

namespace vorlane_test {

struct ToolResult {
    int status;  // exit status, or 128 + signal
    std::string out, err;
};

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `vorlane ARGS` with standard output and error captured in files under `logDir`, which
// should not be the folder the test looks at.
inline ToolResult Vorlane(const std::string& args, const std::string& logDir) {
    const std::string outFile = logDir + "/stdout.txt", errFile = logDir + "/stderr.txt";
    const std::string command = Quoted(VORLANE_TOOL_PATH) + " " + args + " >" + Quoted(outFile) + " 2>" + Quoted(errFile);
    const int raw = std::system(command.c_str());
    ToolResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), ReadFile(outFile), ReadFile(errFile)};
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return r;
}

// Every entry under `dir`, folders and hidden files too, as paths relative to it, sorted.
inline std::vector<std::string> EntriesUnder(const std::string& dir) {
    std::vector<std::string> entries;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        entries.push_back(std::filesystem::relative(it->path(), dir).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace vorlane_test
