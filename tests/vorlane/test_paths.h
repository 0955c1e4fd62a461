// Where the tests find the built plug-in and tool, the fixtures, the installed models, and a
// fresh scratch folder per test.
#pragma once
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace vorlane_test {

inline std::string Fixture(const std::string& name) { return std::string(VORLANE_FIXTURES) + "/" + name; }
inline std::string TestModel(const std::string& name) { return std::string(VORLANE_TEST_MODELS) + "/" + name; }

// An empty folder named after the running test, removed again at the start of the next run.
inline std::string ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vorlane_tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace vorlane_test
