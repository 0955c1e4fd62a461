// A run of `vorlane deform` is all or nothing: a frame that fails, a signal, or a file system
// without room leaves no file of the run behind (nor a staging folder), and the files of an
// earlier run in the folder stay as they were.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <fstream>
#include <thread>
#include "output_files.h"
#include "test_paths.h"
#include "tool_run.h"

using vorlane_test::Listing;
using vorlane_test::Quote;
using vorlane_test::RunTool;

namespace {

// Its rotation key at 1.5 s is (0, 0, inf, 1): frame 36 of 133 cannot be evaluated, and the
// model is refused before or while the frames are written.
const std::string kInfKey = Quote(vorlane_test::Fixture("simple_skin_inf_key.gltf"));

// Starts `vorlane ARGS...` with its output in `logDir`; returns the child's id.
pid_t Start(const std::vector<std::string>& args, const std::string& logDir) {
    const pid_t child = fork();
    if (child == 0) {
        const int out = open((logDir + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((logDir + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(VORLANE_TOOL_PATH)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VORLANE_TOOL_PATH, argv.data());
        _exit(127);
    }
    return child;
}

// Files written under `dir` so far, staging folders included.
size_t FilesUnder(const std::string& dir) {
    size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        n += it->is_regular_file(ec) ? 1 : 0;
    return n;
}

}  // namespace

TEST(AllOrNothing, BadInputLeavesNothingInEveryFormatAndKeepsTheEarlierRun) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string work = scratch + "/work";
    std::filesystem::create_directories(work);
    { std::ofstream(scratch + "/not_a_library.so") << "not a library\n"; }
    const std::string skin = Quote(vorlane_test::Fixture("two_joints.gltf"));
    const std::string cases[] = {
        kInfKey + " --method lbs",
        kInfKey,
        Quote(vorlane_test::TestModel("OBJ/box.obj")),
        Quote(scratch + "/missing.gltf"),
        skin + " --plugin " + Quote(scratch + "/not_a_library.so"),
        skin + " --frames 0:3000000",
    };
    for (const char* format : {"obj", "glb"})
        for (const std::string& c : cases) {
            const auto r = RunTool("deform " + c + " --out " + Quote(work + "/out") + " --format " + format, scratch);
            EXPECT_NE(r.status, 0) << format << " " << c;
            EXPECT_NE(r.err.find("vorlane: "), std::string::npos) << r.err;
            EXPECT_EQ(Listing(work), std::vector<std::string>{}) << format << " " << c;
        }
    // With --overwrite over an earlier run: that run's frames stay until a new run is complete.
    const std::string out = work + "/kept";
    ASSERT_EQ(RunTool("deform " + Quote(vorlane_test::Fixture("two_joints.gltf")) + " --out " + Quote(out) + " --frames 0:1",
                      scratch).status, 0);
    const std::vector<std::string> before = Listing(work);
    const std::string frame = vorlane_test::ReadFile(out + "/frame_0001.obj");
    const auto r = RunTool("deform " + kInfKey + " --out " + Quote(out) + " --method lbs --overwrite", scratch);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(Listing(work), before);
    EXPECT_EQ(vorlane_test::ReadFile(out + "/frame_0001.obj"), frame);
}

TEST(AllOrNothing, EveryTerminatingSignalRemovesWhatTheRunWrote) {
    const std::pair<int, const char*> signals[] = {{SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGPIPE, "SIGPIPE"},
                                                   {SIGQUIT, "SIGQUIT"}, {SIGTERM, "SIGTERM"}, {SIGUSR1, "SIGUSR1"},
                                                   {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"}};
    for (const auto& [sig, name] : signals) {
        const std::string scratch = vorlane_test::ScratchDir(std::to_string(sig));
        const std::string work = scratch + "/work";
        std::filesystem::create_directories(work);
        // Far past the animation's end: a run of many seconds, stopped once it has written frames.
        const pid_t child = Start({"deform", vorlane_test::TestModel("X/BCN_Epileptic.X"), "--out", work + "/out",
                                   "--frames", "0:1500"}, scratch);
        ASSERT_GT(child, 0);
        // A hang guard: a sanitizer build on a loaded machine takes most of a minute to start the frames.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        while (FilesUnder(work) < 3 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_GE(FilesUnder(work), 3u) << "the run wrote no frames: " << vorlane_test::ReadFile(scratch + "/stderr.txt");
        kill(child, sig);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        const std::string err = vorlane_test::ReadFile(scratch + "/stderr.txt");
        EXPECT_NE(err.find(std::string("interrupted by ") + name), std::string::npos) << err;
        EXPECT_EQ(Listing(work), std::vector<std::string>{});
    }
}

// Runs `vorlane ARGS` in a mount namespace of its own with a tmpfs of `options` at `small`,
// and lists what is left in it afterwards into `listing`. Exit status 77: no such mount here.
vorlane_test::ToolRun OnSmallFileSystem(const std::string& small, const std::string& args, const std::string& scratch,
                                           const std::string& listing, const std::string& options = "size=1m") {
    const std::string inside = "mount -t tmpfs -o " + options + " vorlane-test " + Quote(small) + " || exit 77; " +
                               Quote(VORLANE_TOOL_PATH) + " " + args + "; rc=$?; (cd " + Quote(small) +
                               " && find . -mindepth 1) >" + Quote(listing) + "; exit $rc";
    std::string quoted;  // the inner command as one single-quoted word
    for (char c : inside) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    const std::string command = "unshare --mount --propagation private sh -c '" + quoted + "' >" + Quote(scratch + "/o.txt") +
                                " 2>" + Quote(scratch + "/e.txt");
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), vorlane_test::ReadFile(scratch + "/o.txt"),
            vorlane_test::ReadFile(scratch + "/e.txt")};
}

TEST(AllOrNothing, AFileSystemWithoutRoomIsRefusedBeforeWriting) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string small = scratch + "/small", listing = scratch + "/left.txt";
    std::filesystem::create_directories(small);
    const std::string probe = "unshare --mount --propagation private sh -c 'mount -t tmpfs -o size=1m vorlane-test " +
                              Quote(small) + "' >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs unshare(1) and the right to mount, as root has)";
    // 80 frames of 15378 points: about 90 MB of OBJ, 6 MB of glb, on 1 MB.
    for (const char* format : {"obj", "glb"}) {
        const auto r = OnSmallFileSystem(small, "deform " + Quote(vorlane_test::TestModel("X/BCN_Epileptic.X")) + " --out " +
                                                    Quote(small + "/out") + " --no-weld --format " + format,
                                         scratch, listing);
        EXPECT_EQ(r.status, 1) << format;
        EXPECT_NE(r.err.find("not enough room for the output: the run needs about"), std::string::npos) << r.err;
        EXPECT_EQ(vorlane_test::ReadFile(listing), "") << format;
    }
    // What fits is written.
    const auto fits = OnSmallFileSystem(small, "deform " + Quote(vorlane_test::Fixture("two_joints.gltf")) + " --out " +
                                                   Quote(small + "/out"), scratch, listing);
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_NE(vorlane_test::ReadFile(listing).find("./out/frame_0024.obj"), std::string::npos) << vorlane_test::ReadFile(listing);

    // The file system's own top folder as DIR: the frames are staged inside it, on the same one.
    const auto top = OnSmallFileSystem(small, "deform " + Quote(vorlane_test::Fixture("two_joints.gltf")) + " --out " +
                                                  Quote(small) + " --frames 0:1", scratch, listing);
    EXPECT_EQ(top.status, 0) << top.err;
    EXPECT_EQ(vorlane_test::ReadFile(listing), "./frame_0000.obj\n./frame_0001.obj\n");

    // Room for the bytes but not for the files (a few inodes): the run fails part-way through.
    const auto full = OnSmallFileSystem(small, "deform " + Quote(vorlane_test::Fixture("two_joints.gltf")) + " --out " +
                                                   Quote(small + "/out"), scratch, listing, "size=1m,nr_inodes=12");
    EXPECT_EQ(full.status, 1) << full.err;
    EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
    EXPECT_EQ(vorlane_test::ReadFile(listing), "");
}
