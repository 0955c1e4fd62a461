// What a run writes is valid or refused: no face of fewer than three corners, no glb key times
// that single precision cannot keep apart, no control character of a name or path in an OBJ
// line or on the terminal; and a staging folder that a dead run left behind is cleared.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "output_files.h"
#include "test_paths.h"
#include "tool_run.h"

namespace fs = std::filesystem;
using vorlane_test::Quote;
using vorlane_test::ReadFile;
using vorlane_test::RunTool;

namespace {

// two_joints.gltf with `from` replaced by `to` once, written to `path`.
void EditedFixture(const std::string& from, const std::string& to, const std::string& path) {
    // Replaces the first match alone, so `from` must be text whose first appearance is the one
    // meant. A missing text fails the test here, but ASSERT_NE leaves just this function: the
    // caller goes on, with no file written at `path`.
    std::string text = ReadFile(vorlane_test::Fixture("two_joints.gltf"));
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the caller starts the tool on it.
    std::ofstream(path) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // getline drops the newline, and a newline at the end of the text starts no further line:
    // "a\nb\n" gives two lines, an empty text none.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool HasControlCharacter(const std::string& text, bool newlinesToo) {
    for (char c : text) {
        // Without the cast, bytes of 0x80 and above, as in UTF-8 names, would be negative where
        // char is signed and would count as control characters.
        const unsigned char u = static_cast<unsigned char>(c);
        // Tabs and carriage returns count too. Newlines are let through for a tool's whole output,
        // whose lines they end; for a single line out of Lines() the caller passes true.
        if ((u < 0x20 && (newlinesToo || c != '\n')) || u == 0x7f) return true;
    }
    return false;
}

}  // namespace

// The counts follow from how a mode joins six indices: 0 makes 6 points, 1 takes pairs and makes 3
// lines, 2 joins neighbours and closes the ring for 6, 3 leaves it open for 5.
TEST(ValidOutput, LinesAndPointsAreLeftOutWithAWarningNamingTheMesh) {
    // glTF modes 0 to 3 (points, lines, a line loop, a line strip) over the fixture's six indices.
    const struct {
        int mode;
        const char* leftOut;
    } cases[] = {{0, "6 points"}, {1, "3 lines"}, {2, "6 lines"}, {3, "5 lines"}};
    for (const auto& c : cases) {
        const std::string scratch = vorlane_test::ScratchDir(std::to_string(c.mode));
        const std::string model = scratch + "/lines.gltf";
        EditedFixture("\"indices\": 3", "\"indices\": 3, \"mode\": " + std::to_string(c.mode), model);
        for (const char* format : {"obj", "glb"}) {
            const std::string out = scratch + "/" + format;
            const auto r = RunTool("deform " + Quote(model) + " --frames 0:1 --format " + format + " --out " + Quote(out), scratch);
            ASSERT_EQ(r.status, 0) << c.mode << ": " << r.err;
            EXPECT_NE(r.err.find("warning: mesh 'two_joint_mesh': " + std::string(c.leftOut)), std::string::npos)
                << c.mode << ": " << r.err;
            if (std::string(format) != "obj") continue;
            for (const std::string& line : Lines(ReadFile(out + "/frame_0001.obj")))
                EXPECT_NE(line.rfind("f ", 0), 0u) << "mode " << c.mode << " gave a face: " << line;
        }
    }
}

// At 1e50 frames per second, frame 1 falls at 1e-50 s, which single precision rounds to 0, the
// time of frame 0. At 1e-300 it falls at 1e300 s, far above the largest float, about 3.4e38.
TEST(ValidOutput, AFrameRateWhoseGlbKeyTimesCannotIncreaseIsRefusedSayingWhy) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string model = Quote(vorlane_test::Fixture("two_joints.gltf"));
    const struct {
        const char* command;
        const char* fps;
        const char* said;
    } cases[] = {
        {"deform --format glb", "1e50", "--fps 1e+50 cannot be written as glb key times: frames 0 and 1 of the run both fall at 0 s"},
        {"compare", "1e50", "--fps 1e+50 cannot be written as glb key times"},
        {"deform --format glb", "1e-300", "past the largest single-precision number"},
    };
    for (const auto& c : cases) {
        const std::string out = scratch + "/out";
        const auto r = RunTool(std::string(c.command) + " " + model + " --frames 0:3 --fps " + c.fps + " --out " + Quote(out), scratch);
        EXPECT_EQ(r.status, 1) << c.command << " " << c.fps << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.command << " " << c.fps << ": " << r.err;
        // The refusal has to come before the folder is made. The cases also share this path, so a
        // folder left by one would fail the next.
        EXPECT_FALSE(fs::exists(out)) << c.command << " " << c.fps;
    }
    // OBJ frames have no such limit.
    EXPECT_EQ(RunTool("deform " + model + " --frames 0:3 --fps 1e50 --out " + Quote(scratch + "/obj"), scratch).status, 0);
}

TEST(ValidOutput, ControlCharactersOfNamesAndPathsAreShownAsEscapes) {
    const std::string scratch = vorlane_test::ScratchDir();
    // A newline in the model's path, an escape sequence in the mesh's name.
    const std::string model = scratch + "/new\nline.gltf";
    EditedFixture("\"two_joint_mesh\"", "\"two\\u001b[31mjoint\"", model);
    const std::string out = scratch + "/out";
    const auto deform = RunTool("deform " + Quote(model) + " --frames 0 --out " + Quote(out), scratch);
    ASSERT_EQ(deform.status, 0) << deform.err;
    const std::vector<std::string> lines = Lines(ReadFile(out + "/frame_0000.obj"));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("new\\nline.gltf (dqs), frame 0"), std::string::npos) << lines[0];
    for (const std::string& line : lines) {
        EXPECT_FALSE(HasControlCharacter(line, true)) << line;
        // A newline let through would break a name or path over two lines, and the second would
        // begin with a stray word, so the first word of a line has to be a known OBJ keyword.
        const std::string head = line.substr(0, line.find(' '));
        EXPECT_TRUE(head == "#" || head == "o" || head == "v" || head == "vt" || head == "vn" || head == "f") << line;
    }
    EXPECT_NE(ReadFile(out + "/frame_0000.obj").find("o two\\x1b[31mjoint"), std::string::npos);
    EXPECT_FALSE(HasControlCharacter(deform.out, false)) << deform.out;
    EXPECT_FALSE(HasControlCharacter(deform.err, false)) << deform.err;

    const auto info = RunTool("info " + Quote(model), scratch);
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("'two\\x1b[31mjoint'"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("model: " + scratch + "/new\\nline.gltf"), std::string::npos) << info.out;
    EXPECT_FALSE(HasControlCharacter(info.out, false)) << info.out;
    // And in a message.
    const auto missing = RunTool("info " + Quote(scratch + "/gone\x1b[2J.gltf"), scratch);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("gone\\x1b[2J.gltf: no such file"), std::string::npos) << missing.err;
    EXPECT_FALSE(HasControlCharacter(missing.err, false)) << missing.err;
}

TEST(ValidOutput, AStagingFolderOfADeadRunIsRemovedAndSaidSo) {
    const std::string scratch = vorlane_test::ScratchDir();
    // A process that is surely gone: this test's own child, waited for.
    const pid_t gone = fork();
    // _exit skips the exit handlers. The child has inherited the scratch cleaner, whose root
    // carries the parent's process number, and a plain exit would delete the folders this test is
    // using.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child keeps its process number and would still look
    // present.
    waitpid(gone, nullptr, 0);
    const std::string dead = scratch + "/.out.vorlane-staging-" + std::to_string(gone);
    const std::string alive = scratch + "/.out.vorlane-staging-" + std::to_string(getpid());
    for (const std::string& folder : {dead, alive}) {
        fs::create_directories(folder);
        std::ofstream(folder + "/frame_0000.obj") << "# half a run\n";
    }
    const auto r = RunTool("deform " + Quote(vorlane_test::Fixture("two_joints.gltf")) + " --frames 0 --out " +
                               Quote(scratch + "/out"), scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: removed " + dead + ", the staging folder of an earlier run whose process is gone"),
              std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive + "/frame_0000.obj")) << "a live run's folder was touched";
    EXPECT_TRUE(fs::exists(scratch + "/out/frame_0000.obj"));
}

TEST(ValidOutput, LongOutputNamesAndAFullStandardOutputGetMessagesOfTheirOwn) {
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string model = Quote(vorlane_test::Fixture("two_joints.gltf"));
    // 240 bytes: the folder's own name fits, the staging folder's is cut to fit.
    const std::string fits = scratch + "/" + std::string(240, 'a');
    const auto r = RunTool("deform " + model + " --frames 0 --out " + Quote(fits), scratch);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(fits + "/frame_0000.obj"));
    const auto tooLong = RunTool("deform " + model + " --frames 0 --out " + Quote(scratch + "/" + std::string(256, 'b')), scratch);
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_NE(tooLong.err.find("its name is 256 bytes long, more than the 255 a file name may have"), std::string::npos)
        << tooLong.err;
    // Standard output on a full device: the run's files are there, and the message says so.
    for (const std::string command : {"deform", "compare", "rom", "demo"}) {
        const std::string out = scratch + "/" + command;
        // demo takes no model; for the others, one angle or two frames keep the run short.
        const std::string what = command == "demo" ? "" : " " + model + (command == "rom" ? " --angles 90" : " --frames 0:1");
        // RunTool sends standard output to a file, so the command is put together here with
        // /dev/full, where writing fails for want of space.
        const std::string line = "timeout 300 " + Quote(VORLANE_TOOL_PATH) + " " + command + what + " --out " + Quote(out) +
                                 " >/dev/full 2>" + Quote(scratch + "/err.txt");
        const int raw = std::system(line.c_str());
        // A time limit reached gives 124 and a crash is no exit with 1 either, so both fail here.
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << command;
        const std::string err = ReadFile(scratch + "/err.txt");
        EXPECT_NE(err.find("cannot write to standard output: "), std::string::npos) << command << ": " << err;
        EXPECT_NE(err.find("the files of this run were written all the same"), std::string::npos) << command << ": " << err;
    }
}
