// The library shows the host its twelve entry points and nothing else, and needs both SDK libraries.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "common/plugin_under_test.h"

namespace {

// Names of the defined dynamic symbols of a library file, as `nm -D --defined-only` lists them.
std::set<std::string> DefinedDynamicSymbols(const std::string& path, bool& ran) {
    std::set<std::string> names;
    const std::string command = "nm -D --defined-only '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ran = pipe != nullptr;
    if (!pipe) return names;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name) names.insert(name);
    }
    ran = pclose(pipe) == 0 && ran;
    return names;
}

// The libraries a library file names as needed, as `readelf -d` lists them.
std::set<std::string> NeededLibraries(const std::string& path, bool& ran) {
    std::set<std::string> names;
    const std::string command = "readelf -d '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ran = pipe != nullptr;
    if (!pipe) return names;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        const std::string text = line;
        const std::size_t open = text.find("(NEEDED)");
        const std::size_t from = text.find('[');
        const std::size_t to = text.find(']');
        if (open != std::string::npos && from != std::string::npos && to > from) names.insert(text.substr(from + 1, to - from - 1));
    }
    ran = pclose(pipe) == 0 && ran;
    return names;
}

TEST(ExportedSymbols, AreExactlyTheTwelveEntryPoints) {
    bool ran = false;
    const std::set<std::string> symbols = DefinedDynamicSymbols(testplugin::LibraryPath(), ran);
    ASSERT_TRUE(ran) << "nm could not read " << testplugin::LibraryPath();
    const std::set<std::string> expected = {
        "XSILoadPlugin",
        "XSIUnloadPlugin",
        "VorlaneOp_Define",
        "VorlaneOp_Init",
        "VorlaneOp_Update",
        "VorlaneOp_Term",
        "VorlaneOp_Apply_Init",
        "VorlaneOp_Apply_Execute",
        "VorlaneOp_Menu_Init",
        "VorlaneOp_OnEndFileImport_OnEvent",
        "VorlaneOp_OnEndSceneOpen_OnEvent",
        "VorlaneOp_OnEndRefModelModLoad_OnEvent",
    };
    EXPECT_EQ(symbols, expected);
}

// The classes come from sicppsdk, the operator family and filter names from sicoresdk.
TEST(ExportedSymbols, BothSdkLibrariesAreNeeded) {
    bool ran = false;
    const std::set<std::string> needed = NeededLibraries(testplugin::LibraryPath(), ran);
    ASSERT_TRUE(ran) << "readelf could not read " << testplugin::LibraryPath();
    EXPECT_EQ(needed.count("libsicppsdk.so"), 1u);
    EXPECT_EQ(needed.count("libsicoresdk.so"), 1u);
}

}  // namespace
