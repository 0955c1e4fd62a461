// Where the tests find the built plug-in and tool, the fixtures, the installed models, and a
// fresh scratch folder per test.
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vorlane_test {

inline std::string Fixture(const std::string& name) { return std::string(VORLANE_FIXTURES) + "/" + name; }
inline std::string TestModel(const std::string& name) { return std::string(VORLANE_TEST_MODELS) + "/" + name; }

// Removes the scratch folders of this process when it ends (parallel runs each have their own).
struct ScratchCleaner {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "vorlane_tests" / std::to_string(getpid());
    ~ScratchCleaner() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// An empty folder named after the running test (and `part`, for several in one test).
inline std::string ScratchDir(const std::string& part = "") {
    static ScratchCleaner cleaner;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + (part.empty() ? "" : "_" + part);
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path dir = cleaner.root / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace vorlane_test
