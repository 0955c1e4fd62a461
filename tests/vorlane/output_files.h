// Looking at what a run of the tool left on disk, for the tests.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorlane_test {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every entry under `dir`, folders and hidden files too, relative to it and sorted.
inline std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> entries;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        entries.push_back(std::filesystem::relative(it->path(), dir).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace vorlane_test
