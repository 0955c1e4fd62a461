// Hostile input through the built program: a damaged key, a damaged plug-in, an import that
// hangs, a FIFO, glTF skins that mislead the importer. Each ends in a clear message and exit
// status 1, and the output folder holds nothing of the failed run.
#include <gtest/gtest.h>
#include <elf.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include "test_paths.h"
#include "output_files.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using vorlane_test::Quote;

namespace {

// The built plug-in cut in the middle of what the loader maps (not merely of its debug
// sections): its segments reach past the end of the file.
std::string TruncatedPlugin(const std::string& scratch) {
    std::ifstream in(VORLANE_PLUGIN_PATH, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Elf64_Ehdr header;
    if (whole.size() < sizeof header) return VORLANE_PLUGIN_PATH;
    std::memcpy(&header, whole.data(), sizeof header);
    size_t mappedEnd = 0;
    for (size_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        const size_t at = header.e_phoff + i * header.e_phentsize;
        if (at + sizeof segment > whole.size()) break;
        std::memcpy(&segment, whole.data() + at, sizeof segment);
        if (segment.p_type == PT_LOAD) mappedEnd = std::max<size_t>(mappedEnd, segment.p_offset + segment.p_filesz);
    }
    const std::string path = scratch + "/VorlaneOp.so";
    std::ofstream(path, std::ios::binary) << whole.substr(0, mappedEnd / 2);
    return path;
}

// The built plug-in with the header of an aarch64 library (machine 183).
std::string OtherMachinePlugin(const std::string& scratch) {
    std::string whole = vorlane_test::ReadFile(VORLANE_PLUGIN_PATH);
    whole[18] = static_cast<char>(183);
    whole[19] = 0;
    const std::string path = scratch + "/OtherMachine.so";
    std::ofstream(path, std::ios::binary) << whole;
    return path;
}

// assimp's SimpleCube with the biases of vertex 0 cancelling: assimp's reader then counts that
// vertex's weights for the bones' arrays but stores none, and the arrays it hands on start
// before their memory (an out-of-bounds read in the reader until the file was checked first).
std::string ZeroSumMd5(const std::string& scratch) {
    std::string text = vorlane_test::ReadFile(vorlane_test::TestModel("MD5/SimpleCube.md5mesh"));
    const std::string weight1 = "weight 1 2 0.2613978386";
    const size_t at = text.find(weight1);
    if (at != std::string::npos) text.replace(at, weight1.size(), "weight 1 2 -0.7386021614");
    const std::string path = scratch + "/zero_sum.md5mesh";
    std::ofstream(path) << text;
    return path;
}

TEST(ContainedFailures, EachEndsInItsMessageAndLeavesNothing) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string out = scratch + "/out", to = " --out " + Quote(out);
    const std::string fifo = scratch + "/model.gltf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(scratch + "/b.gltf", scratch + "/a.gltf");
    fs::create_symlink(scratch + "/a.gltf", scratch + "/b.gltf");
    const std::string skin = Quote(vorlane_test::Fixture("two_joints.gltf"));
    const std::string infKey = Quote(vorlane_test::Fixture("simple_skin_inf_key.gltf"));
    const std::string keyMessage = "simple_skin_inf_key.gltf: animation 'animation0': node 'nodes[2]': rotation key 3 "
                                   "(at 1500 ticks) is not finite: (w, x, y, z) = (1, 0, 0, inf)";
    const struct {
        const char* what;
        std::string args;
        std::string message;
    } cases[] = {
        {"key not finite, dqs", "deform " + infKey + to, keyMessage},
        {"key not finite, lbs", "deform " + infKey + to + " --method lbs", keyMessage},
        {"key not finite, info", "info " + infKey, keyMessage},
        {"truncated plug-in", "deform " + skin + to + " --plugin " + Quote(TruncatedPlugin(scratch)),
         "VorlaneOp.so cannot be loaded: "},
        {"plug-in of another machine", "deform " + skin + to + " --plugin " + Quote(OtherMachinePlugin(scratch)),
         "OtherMachine.so cannot be loaded: it is a library for another machine (ELF class 2, machine 183; this program "
         "is class 2, machine 62); the loader says: "},
        {"plug-in whose loading ends the process", "deform " + skin + to + " --plugin " + Quote(VORLANE_EXITING_LIBRARY),
         "cannot be loaded: exit status 1; the loader wrote: ==1==this library must be loaded first; preload it with LD_PRELOAD"},
        {"MD5 vertex whose weights add up to 0", "info " + Quote(ZeroSumMd5(scratch)),
         "zero_sum.md5mesh: mesh 0, vertex 0: its weight biases (weights 0 to 1) add up to 0"},
        {"library that is no plug-in", "deform " + skin + to + " --plugin /lib/x86_64-linux-gnu/libm.so.6",
         "libm.so.6 cannot be loaded: it is not an XSI plug-in: it does not export XSILoadPlugin "
         "(/lib/x86_64-linux-gnu/libm.so.6: undefined symbol: XSILoadPlugin)"},
        {"hanging import", "deform " + Quote(vorlane_test::Fixture("hanging.smd")) + to + " --import-timeout 1",
         "hanging.smd: the import took longer than 1 s and was stopped (allow more with --import-timeout SECONDS)"},
        {"FIFO as model", "deform " + Quote(fifo) + to, "model.gltf: is a FIFO, not a regular file"},
        {"symlink loop", "info " + Quote(scratch + "/a.gltf"), "a.gltf: Too many levels of symbolic links"},
        {"inverse binds shorter than the joints", "deform " + Quote(vorlane_test::Fixture("simple_skin_short_ibm.gltf")) + to,
         "skin 0: its inverse-bind accessor holds 1 matrix for 2 joints"},
        {"importer crash on valid glTF", "deform " + Quote(vorlane_test::Fixture("simple_skin_no_ibm.gltf")) + to,
         "simple_skin_no_ibm.gltf: assimp crashed while reading it"},
    };
    for (const auto& c : cases) {
        const vorlane_test::ToolRun run = vorlane_test::RunTool(c.args, scratch);
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("vorlane: "), std::string::npos) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.err.find("malformed"), std::string::npos) << c.what << ": " << run.err;
        EXPECT_TRUE(vorlane_test::EntriesUnder(out).empty() && !fs::exists(out))
            << c.what << " left " << ::testing::PrintToString(vorlane_test::EntriesUnder(out));
    }
}

TEST(ContainedFailures, ValidGltfThatCrashesTheImporterIsCalledValid) {
    const std::string scratch = vorlane_test::ScratchDir();
    const vorlane_test::ToolRun run =
        vorlane_test::RunTool("info " + Quote(vorlane_test::Fixture("simple_skin_no_ibm.gltf")), scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the file is valid glTF (tinygltf reads it and its skins' counts hold), so the fault is the "
                           "importer's"), std::string::npos) << run.err;
}

// The import child of a killed tool must not spin on: it dies with its parent.
TEST(ContainedFailures, ImportChildDiesWithTheTool) {
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const pid_t tool = fork();
    ASSERT_GE(tool, 0);
    if (tool == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        const std::string model = vorlane_test::Fixture("hanging.smd");
        execl(VORLANE_TOOL_PATH, VORLANE_TOOL_PATH, "info", model.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The tool's one child is the import; wait until it is there (a child that never starts
    // hangs this test until CTest's timeout ends it).
    const std::string children = "/proc/" + std::to_string(tool) + "/task/" + std::to_string(tool) + "/children";
    pid_t import = 0;
    while (import == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream(children) >> import;
    }
    kill(tool, SIGKILL);
    int status = 0;
    waitpid(tool, &status, 0);
    // The orphaned import comes to this process, its subreaper, so its end is an event to wait
    // for: a child that outlives the tool keeps this test waiting until CTest's timeout.
    EXPECT_EQ(waitpid(import, &status, 0), import) << "import child " << import << " was not handed to the test";
}

}  // namespace
