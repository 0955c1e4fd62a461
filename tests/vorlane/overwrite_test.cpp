// --overwrite is all or nothing, and no run writes over or removes a file it reads (the model,
// the animation file, the plug-in), whatever link leads to it.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "output_files.h"
#include "test_paths.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using vorlane_test::Listing;
using vorlane_test::Quote;
using vorlane_test::ReadFile;
using vorlane_test::RunTool;

namespace {

const std::string kModel = vorlane_test::Fixture("two_joints.gltf");

// The same rig as a binary glTF, with the extension of the tool's own glb output.
const std::string kGlbModel = vorlane_test::Fixture("two_joints.glb");

// An earlier run's frames 0 and 1 at 2 fps in `dir`, which a new run at 24 fps would change.
void EarlierRun(const std::string& dir, const std::string& scratch) {
    // At 2 fps frame 1 falls at 0.5 s, at 24 fps at about 0.042 s. That difference lets a test
    // tell an old frame_0001.obj from a new one.
    const auto r = RunTool("deform " + Quote(kModel) + " --out " + Quote(dir) + " --frames 0:1 --fps 2", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
}

// Clears the immutable flag that a test set, also when it fails half-way.
struct Immutable {
    std::string path;
    // True only if chattr succeeded. The caller must look at it, since without the flag the file
    // can be moved as usual.
    bool set = false;
    explicit Immutable(const std::string& p) : path(p) {
        // Error output is dropped because failing is expected without root or on a file system
        // that lacks the flag.
        set = std::system(("chattr +i " + Quote(path) + " 2>/dev/null").c_str()) == 0;
    }
    ~Immutable() {
        // A file left immutable could not be deleted even by root, so the scratch folder would
        // outlive the test.
        if (set) std::system(("chattr -i " + Quote(path)).c_str());
    }
};

}  // namespace

// Two obstacles: a folder where a new frame should go, and an old frame that will not move. In
// both cases the tool must fail and leave names and contents as they were.
TEST(Overwrite, AFailedOverwriteLeavesTheEarlierRunAsItWas) {
    struct Case {
        const char* what;
        const char* frames;
        const char* said;
    };
    const Case cases[] = {
        {"a folder named like a new frame", "0:3", "frame_0002.obj: Is a directory"},
        {"an earlier frame that cannot be moved", "0:1", "cannot replace"},
    };
    for (const Case& c : cases) {
        const std::string scratch = vorlane_test::ScratchDir(c.frames);
        const std::string dir = scratch + "/out";
        EarlierRun(dir, scratch);
        // Made in both cases. With frames 0:3 it blocks the third frame; with 0:1 it is outside
        // the range and simply has to survive.
        fs::create_directory(dir + "/frame_0002.obj");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tool starts.
        std::ofstream(dir + "/notes.txt") << "mine\n";
        // Lives to the end of the iteration, so the flag holds during the run and the checks and
        // is cleared on every way out, the continue included.
        std::unique_ptr<Immutable> pinned;
        if (std::string(c.frames) == "0:1") {
            // Frame 0 stays movable, so this also shows that a run which can replace one frame but
            // not the other keeps both old ones.
            pinned = std::make_unique<Immutable>(dir + "/frame_0001.obj");
            if (!pinned->set) {
                std::cout << "skipped '" << c.what << "': chattr +i needs root and a file system that has the flag\n";
                continue;
            }
        }
        // Taken over the whole scratch folder, not just the output, so temporary or backup files
        // left beside it count as a change too.
        const std::vector<std::string> before = Listing(scratch);
        // The listing compares names only; the contents need their own check.
        const std::string frame0 = ReadFile(dir + "/frame_0000.obj"), frame1 = ReadFile(dir + "/frame_0001.obj");
        const auto r = RunTool("deform " + Quote(kModel) + " --out " + Quote(dir) + " --frames " + c.frames + " --overwrite", scratch);
        EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("keeps what it held"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(Listing(scratch), before) << c.what;
        EXPECT_EQ(ReadFile(dir + "/frame_0000.obj"), frame0) << c.what;
        EXPECT_EQ(ReadFile(dir + "/frame_0001.obj"), frame1) << c.what;
    }
}

TEST(Overwrite, ASuccessfulOverwriteReplacesTheEarlierRunAndNothingElse) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string dir = scratch + "/out";
    EarlierRun(dir, scratch);
    std::ofstream(dir + "/notes.txt") << "mine\n";
    const std::string frame1 = ReadFile(dir + "/frame_0001.obj");
    // The new range overlaps the old one in frame 1 alone: frame 0 must go, frame 1 change and
    // frame 2 appear.
    const auto r = RunTool("deform " + Quote(kModel) + " --out " + Quote(dir) + " --frames 1:2 --overwrite", scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    // frame_0000.obj is absent although the new run wrote no such frame. Left in place, it would
    // mix two runs in one sequence.
    EXPECT_EQ(Listing(scratch), (std::vector<std::string>{"out", "out/frame_0001.obj", "out/frame_0002.obj", "out/notes.txt"}));
    EXPECT_NE(ReadFile(dir + "/frame_0001.obj"), frame1);
    EXPECT_EQ(ReadFile(dir + "/notes.txt"), "mine\n");
}

// Every case runs with and without --overwrite, and the outcome must be the same: the option gives
// no leave to replace an input.
TEST(Overwrite, NoRunWritesOverOrRemovesAFileItReads) {
    struct Case {
        const char* what;
        // {model}, {anim}, {plugin}, {out} stand for paths made below.
        std::string args;
        int status;
        const char* said;  // in the message when refused
    };
    // The refused cases rely on the output's name: a glb run on two_joints writes two_joints.glb
    // and compare writes dqs.glb, so an input of that name in the output folder is the file that
    // would be hit.
    const Case cases[] = {
        {"the model, as the glb of the run", "deform {dir}/two_joints.glb --format glb --out {dir}", 1, "it is the model of this run"},
        {"the model, as a glb of compare", "compare {dir}/dqs.glb --out {dir}", 1, "it is the model of this run"},
        {"the model through a symbolic link", "deform {elsewhere}/two_joints.glb --format glb --out {linked}", 1, "it is the model of this run"},
        {"the model through a hard link", "deform {elsewhere}/two_joints.glb --format glb --out {hard}", 1, "it is the model of this run"},
        {"the animation file", "deform " + kModel + " --anim-file {dir}/two_joints.glb --format glb --out {dir}", 1,
         "it is the animation file (--anim-file) of this run"},
        {"the plug-in", "deform " + kModel + " --plugin {dir}/two_joints.glb --format glb --out {dir}", 1, "it is the plug-in of this run"},
        {"a glb model beside OBJ frames is no earlier run's", "deform {dir}/two_joints.glb --out {dir}", 0, ""},
    };
    for (const Case& c : cases)
        for (const char* overwrite : {"", " --overwrite"}) {
            // The row's index, plus a suffix for the second pass, gives every run a folder name of
            // its own, such as "0" and "0_overwrite".
            const std::string scratch = vorlane_test::ScratchDir(std::to_string(&c - cases) + (*overwrite ? "_overwrite" : ""));
            const std::string dir = scratch + "/dir", elsewhere = scratch + "/elsewhere";
            fs::create_directories(dir);
            fs::create_directories(elsewhere);
            const bool plugin = c.args.find("--plugin") != std::string::npos;
            // Placed only where the arguments name it, which is tested before the placeholders are
            // filled in. For the plug-in case the file is the real plug-in under a .glb name, so
            // that it lies on the output path.
            if (c.args.find("{dir}/two_joints.glb") != std::string::npos)
                fs::copy_file(plugin ? std::string(VORLANE_PLUGIN_PATH) : kGlbModel, dir + "/two_joints.glb");
            if (c.args.find("dqs.glb") != std::string::npos) fs::copy_file(kGlbModel, dir + "/dqs.glb");
            fs::copy_file(kGlbModel, elsewhere + "/two_joints.glb");
            fs::create_directories(scratch + "/linked");
            // A relative target is resolved from the link's own folder, hence the step up out of
            // "linked".
            fs::create_symlink("../elsewhere/two_joints.glb", scratch + "/linked/two_joints.glb");
            fs::create_directories(scratch + "/hard");
            // A hard link has no target to follow: both names are the same file, so comparing
            // resolved paths cannot show it and only the file's identity can.
            fs::create_hard_link(elsewhere + "/two_joints.glb", scratch + "/hard/two_joints.glb");
            std::string args = c.args;
            // A placeholder can occur twice, as {dir} does in the first case, so each key is
            // replaced until none is left. This ends because the paths put in do not contain the
            // key.
            for (const auto& [key, value] : {std::pair<std::string, std::string>{"{dir}", dir}, {"{elsewhere}", elsewhere},
                                             {"{linked}", scratch + "/linked"}, {"{hard}", scratch + "/hard"}})
                for (size_t at; (at = args.find(key)) != std::string::npos;) args.replace(at, key.size(), value);
            // Both links lead to the third entry, so checking it covers them as far as the
            // contents go.
            const std::string inputs[] = {dir + "/two_joints.glb", dir + "/dqs.glb", elsewhere + "/two_joints.glb"};
            std::vector<std::string> before;
            // The marker lets absence be compared like contents: a file that was not there before
            // must not be there afterwards either.
            for (const std::string& f : inputs) before.push_back(fs::exists(f) ? ReadFile(f) : "(none)");
            const auto r = RunTool(args + overwrite, scratch);
            EXPECT_EQ(r.status, c.status) << c.what << overwrite << ": " << r.err;
            if (c.status != 0) {
                EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << overwrite << ": " << r.err;
            }
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_EQ(fs::exists(inputs[i]) ? ReadFile(inputs[i]) : "(none)", before[i]) << c.what << overwrite << ": " << inputs[i] << " changed";
            // Renaming a new file onto the link would replace the link and leave its target
            // intact, which the contents check above would miss.
            EXPECT_TRUE(fs::is_symlink(scratch + "/linked/two_joints.glb")) << c.what << overwrite;
            // Likewise a rename onto the hard link would give this name new contents while the
            // file in "elsewhere" kept the old ones, so this name is read as well.
            EXPECT_EQ(ReadFile(scratch + "/hard/two_joints.glb"), before[2]) << c.what << overwrite;
        }
}
