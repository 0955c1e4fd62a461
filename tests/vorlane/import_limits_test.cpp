// The import child's limits, called as the tool does: each limit hit ends in a message that
// names it, and a path that is no regular file is refused before any child starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include "io/child_process.h"
#include "io/import_model.h"
#include "tool_error.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

std::string ImportError(const std::string& path, const vorlane::ImportLimits& limits = {}) {
    try {
        vorlane::ImportModel(path, limits);
    } catch (const vorlane::ToolError& e) {
        return e.what();
    }
    return "(imported)";
}

TEST(ImportLimits, HangingImportIsStoppedAtTheTimeLimit) {
    vorlane::ImportLimits limits;
    limits.timeoutSeconds = 0.5;
    // An import that is never stopped hangs this test until CTest's timeout ends it.
    const std::string error = ImportError(vorlane_test::Fixture("hanging.smd"), limits);
    EXPECT_NE(error.find("hanging.smd: the import took longer than 0.5 s and was stopped (allow more with "
                         "--import-timeout SECONDS)"), std::string::npos) << error;
}

TEST(ImportLimits, ImporterOutOfAddressSpaceSaysSo) {
    if (!vorlane::AddressSpaceLimitApplies()) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    // The import child inherits this process's heap, and after other tests have run, its free
    // room may hold the whole import: the check runs in a fresh copy of this program instead.
    if (!std::getenv("VORLANE_TEST_FRESH_PROCESS")) {
        const std::string command = "VORLANE_TEST_FRESH_PROCESS=1 '" + fs::read_symlink("/proc/self/exe").string() +
                                    "' --gtest_filter=ImportLimits.ImporterOutOfAddressSpaceSaysSo >/dev/null";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "the check failed in a fresh process (run it alone to see why)";
        return;
    }
    vorlane::ImportLimits limits;
    limits.addressSpaceBytes = std::uint64_t(1) << 20;  // far less than the process has mapped already
    // A model that needs megabytes: a small one can fit in what the heap inherited from the
    // test process holds free, which no address-space limit takes away.
    const std::string error = ImportError(vorlane_test::TestModel("X/BCN_Epileptic.X"), limits);
    // The importer's allocations fail: std::bad_alloc, or a crash on a failed C allocation.
    EXPECT_NE(error.find("BCN_Epileptic.X: the importer ran out of the 1 MB of address space it may use"), std::string::npos)
        << error;
}

TEST(ImportLimits, DefaultAddressSpaceIsHalfTheMemoryAndAtLeastOneGigabyte) {
    const std::uint64_t memory = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    EXPECT_EQ(vorlane::DefaultImportAddressSpace(), std::max<std::uint64_t>(memory / 2, std::uint64_t(1) << 30));
}

TEST(ImportLimits, PathThatIsNoRegularFileIsRefusedWithTheSystemsReason) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string fifo = scratch + "/model.fifo", loop = scratch + "/loop.gltf", locked = scratch + "/locked.gltf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(scratch + "/loop2.gltf", loop);
    fs::create_symlink(loop, scratch + "/loop2.gltf");
    fs::copy_file(vorlane_test::Fixture("two_joints.gltf"), locked);
    fs::permissions(locked, fs::perms::none);
    const struct {
        std::string path, message;
    } cases[] = {
        {fifo, fifo + ": is a FIFO, not a regular file; give a model file"},
        {loop, loop + ": Too many levels of symbolic links"},
        {scratch, scratch + ": is a folder, not a model file"},
        {scratch + "/none.gltf", scratch + "/none.gltf: no such file"},
        {"/dev/null", "/dev/null: is a device, not a regular file"},
    };
    for (const auto& c : cases) EXPECT_EQ(ImportError(c.path).find(c.message), 0u) << ImportError(c.path);
    if (geteuid() != 0) {  // root reads it anyway
        EXPECT_EQ(ImportError(locked), locked + ": cannot be read: Permission denied");
    }
}

TEST(ImportLimits, CrashOnAValidGltfBlamesTheImporter) {
    // No inverseBindMatrices is valid glTF (identity binds), but assimp reads through a null pointer.
    const std::string error = ImportError(vorlane_test::Fixture("simple_skin_no_ibm.gltf"));
    EXPECT_NE(error.find("the file is valid glTF"), std::string::npos) << error;
    EXPECT_EQ(error.find("malformed"), std::string::npos) << error;
}

TEST(ImportLimits, ShortInverseBindAccessorIsRefusedBeforeAssimpReadsPastIt) {
    EXPECT_NE(ImportError(vorlane_test::Fixture("simple_skin_short_ibm.gltf"))
                  .find("simple_skin_short_ibm.gltf: skin 0: its inverse-bind accessor holds 1 matrix for 2 joints"),
              std::string::npos);
}

}  // namespace
