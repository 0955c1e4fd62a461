// Bad input to the built `vorlane` program: a clear message on standard error, a non-zero
// exit status, no crash, and no output file left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// What one run of the tool left behind: both streams are kept whole, so a check can search them
// and print them when it fails.
struct ToolRun {
    int status;  // exit status, or 128 + signal
    std::string out, err;
};

// Single quotes make the shell pass the text on literally, blanks included. The text must hold no
// single quote itself, since that would end the quoting early.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Reads a file whole and deletes it, so a second call on the same path returns an empty string, as
// does a path that cannot be opened.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    fs::remove(path);
    return text.str();
}

// `args` goes to the shell as it stands, so it can carry several words, and callers must quote
// each path in it themselves. Both streams go to files in `scratch`, which must exist; Slurp
// removes them, so nothing of one run is read as output of the next.
ToolRun RunTool(const std::string& args, const std::string& scratch) {
    const std::string outFile = scratch + "/stdout.txt", errFile = scratch + "/stderr.txt";
    const std::string command = Quote(VORLANE_TOOL_PATH) + " " + args + " >" + Quote(outFile) + " 2>" + Quote(errFile);
    const int raw = std::system(command.c_str());
    // A tool killed by a signal shows up in one of two ways: the shell itself exits with 128 +
    // signal, or, if the shell replaced itself with the tool, the raw status carries the signal.
    // Both end as the same number, for example 139 for signal 11.
    ToolRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), Slurp(outFile), Slurp(errFile)};
    return run;
}

// `choices` holds one or more texts separated by "|".
bool ContainsOneOf(const std::string& text, const std::string& choices) {
    // "a|b" is tried as "a", then "b"; a text without a bar is a single choice. A message that
    // contains a bar itself cannot be looked for this way, and empty `choices` match nothing.
    std::stringstream list(choices);
    for (std::string one; std::getline(list, one, '|');)
        if (text.find(one) != std::string::npos) return true;
    return false;
}

std::vector<std::string> FilesUnder(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error code takes the constructor's failure, so a folder that does not exist gives an
    // empty list instead of an exception.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) files.push_back(it->path().string());
    return files;
}

}  // namespace

TEST(BadInput, ClearMessageNonZeroExitAndNoFileLeft) {
    const std::string scratch = vorlane_test::ScratchDir();
    // The test never creates this folder itself, so its existence after a run means that the tool
    // made it. The cases share it: what one leaves behind would fail the later ones too.
    const std::string out = scratch + "/out";
    { std::ofstream(scratch + "/garbage.xyz") << "this is not a model\n"; }
    { std::ofstream(scratch + "/a_file") << "in the way\n"; }
    // The target is relative to the link's own folder, so the link names itself and following it
    // never ends.
    fs::create_symlink("loop", scratch + "/loop");
    // The test creates no `gone`, so the link exists but its target does not.
    fs::create_symlink("gone", scratch + "/dangling");
    const std::string skin = Quote(vorlane_test::Fixture("two_joints.gltf"));
    const std::string to = " --out " + Quote(out);

    struct Case {
        const char* what;
        std::string args;
        // In the table, 2 goes with a command line that is wrong in itself (unknown command, bad
        // option value), 1 with a file or folder that the run cannot use.
        int status;
        const char* message;
    };
    // Each case should have one thing wrong and the rest valid, so that the expected message can
    // only come from that fault; the option cases therefore use the good `skin` model.
    const Case cases[] = {
        {"missing file", "deform " + Quote(scratch + "/nothing.gltf") + to, 1, "nothing.gltf: no such file"},
        {"folder as model", "info " + Quote(scratch), 1, "is a folder"},
        {"format assimp does not read", "deform " + Quote(scratch + "/garbage.xyz") + to, 1, "not a model format assimp reads"},
        {"corrupt file of a known format", "deform " + Quote(vorlane_test::TestModel("FBX/transparentTest.fbx")) + to, 1,
         "assimp cannot read it"},
        // Assimp writes out of bounds on this file: it crashes, or (with a sanitizer's allocator)
        // reads on, and the tool stops cleanly either way.
        {"file that makes the importer crash", "deform " + Quote(vorlane_test::Fixture("bad_bone_index.x")) + to, 1,
         "assimp crashed while reading it|has no animation"},
        {"no skinned mesh", "deform " + Quote(vorlane_test::TestModel("OBJ/box.obj")) + to, 1, "has no skinned mesh"},
        {"no animation", "deform " + Quote(vorlane_test::TestModel("MD5/SimpleCube.md5mesh")) + to + " --frames 0:3", 1,
         "has no animation"},
        {"bone name that does not resolve", "deform " + Quote(vorlane_test::TestModel("X/anim_test.x")) + to, 1,
         "bone 'joint3' names no node"},
        {"bad frame range", "deform " + skin + to + " --frames 5:2", 2, "the last frame comes before the first"},
        {"negative frame", "deform " + skin + to + " --frames -3:2", 2, "bad frame range"},
        {"bad fps", "deform " + skin + to + " --fps -24", 2, "bad frame rate"},
        {"bad method", "deform " + skin + to + " --method slerp", 2, "bad method 'slerp'"},
        {"output folder under a file", "deform " + skin + " --out " + Quote(scratch + "/a_file/out"), 1,
         "cannot create the output folder"},
        {"output folder is a file", "deform " + skin + " --out " + Quote(scratch + "/a_file"), 1, "it is a file"},
        {"output folder is a symbolic link loop", "deform " + skin + " --out " + Quote(scratch + "/loop"), 1,
         "loop: Too many levels of symbolic links"},
        {"output folder under a symbolic link loop", "deform " + skin + " --out " + Quote(scratch + "/loop/out"), 1,
         "Too many levels of symbolic links"},
        {"output folder is a dangling link", "deform " + skin + " --out " + Quote(scratch + "/dangling"), 1,
         "dangling: it is a symbolic link to gone, which does not exist"},
        {"missing plug-in", "deform " + skin + to + " --plugin " + Quote(scratch + "/none.so"), 1, "none.so: no such file"},
        {"plug-in that is a folder", "deform " + skin + to + " --plugin " + Quote(scratch), 1, ": is a folder, not a library file"},
        {"plug-in that is no library", "deform " + skin + to + " --plugin " + Quote(scratch + "/garbage.xyz"), 1,
         "garbage.xyz: file too short"},
        {"unknown command", "squash " + skin, 2, "unknown command 'squash'"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.args, scratch);
        // EXPECT rather than ASSERT, so one failing case does not hide the results of those after
        // it.
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        EXPECT_TRUE(ContainsOneOf(run.err, c.message)) << c.what << ": " << run.err;
        // The tool's own line; the host's log may come before it, with the host's reason.
        EXPECT_TRUE(run.err.rfind("vorlane: ", 0) == 0 || run.err.find("\nvorlane: ") != std::string::npos)
            << c.what << ": " << run.err;
        // Everything is checked before the output folder is made, so a failed run creates nothing.
        EXPECT_FALSE(fs::exists(out)) << c.what << " left " << ::testing::PrintToString(FilesUnder(out));
        // Looks at the direct entries of `scratch` only, the folder that holds `out`, and does not
        // follow the link loop.
        for (const auto& entry : fs::directory_iterator(scratch))
            EXPECT_EQ(entry.path().filename().string().find("vorlane-staging"), std::string::npos) << c.what;
    }
}

TEST(BadInput, HelpAndNoArguments) {
    const std::string scratch = vorlane_test::ScratchDir();
    const ToolRun help = RunTool("--help", scratch);
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"vorlane demo", "vorlane deform MODEL", "--format obj|glb", "--frames A:B", "--method dqs|lbs", "vorlane info"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // No arguments is a usage error, so the text is expected on standard error with status 2,
    // whereas the help asked for goes to standard output with 0.
    const ToolRun none = RunTool("", scratch);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("usage:"), std::string::npos) << none.err;
}

TEST(BadInput, OutputThatCannotBeWrittenFailsTheCommand) {
    // Every write to this device fails with "No space left on device", which is the reason
    // expected in the message below.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::string scratch = vorlane_test::ScratchDir();
    const std::string skin = Quote(vorlane_test::Fixture("two_joints.gltf"));
    // The explicit std::string around the literals gives the list a single element type; with bare
    // literals it could not be deduced.
    for (const std::string& args : {"info " + skin, std::string("--help"), std::string("--version")}) {
        const std::string errFile = scratch + "/stderr.txt";
        // Built here because RunTool always sends standard output to a file of its own.
        const int raw = std::system((Quote(VORLANE_TOOL_PATH) + " " + args + " >/dev/full 2>" + Quote(errFile)).c_str());
        const std::string err = Slurp(errFile);
        // Death by a signal becomes -1, which can never pass for the expected 1.
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args << ": " << err;
        EXPECT_NE(err.find("vorlane: cannot write to standard output: No space left on device"), std::string::npos) << args << ": " << err;
    }
}

// A glb whose first buffer does not fit its BIN chunk: the message names the field and the
// chunk's size, instead of an index out of range deep in the reader.
TEST(BadInput, GlbBufferThatDoesNotFitItsBinChunkIsNamed) {
    const std::string scratch = vorlane_test::ScratchDir();
    std::ifstream in(vorlane_test::Fixture("two_joints.glb"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string glb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads four bytes, lowest first. The cast to unsigned char matters: a byte of 0x80 or more
    // could otherwise be sign-extended and set all the higher bits.
    const auto u32 = [&](size_t at) {
        return std::uint32_t(static_cast<unsigned char>(glb[at])) | std::uint32_t(static_cast<unsigned char>(glb[at + 1])) << 8 |
               std::uint32_t(static_cast<unsigned char>(glb[at + 2])) << 16 | std::uint32_t(static_cast<unsigned char>(glb[at + 3])) << 24;
    };
    // The JSON chunk's length is at byte 12 and its text starts at byte 20, so with 1000 bytes of
    // JSON the BIN chunk's header starts at 1020.
    const size_t binAt = 20 + u32(12);  // the BIN chunk's header follows the JSON chunk
    // The chunk's own length, read from its header, not the byteLength in the JSON; the messages
    // are expected to quote this one.
    const std::string binLength = std::to_string(u32(binAt));
    // The search text is 13 characters long, so `field` is the first digit of the number, provided
    // no blank follows the colon. The closing quote in "buffers" keeps bufferViews from matching.
    const size_t field = glb.find("\"byteLength\":", glb.find("\"buffers\"")) + 13;
    const size_t digits = glb.find_first_not_of("0123456789", field) - field;
    ASSERT_GE(digits, 3u) << "the fixture's buffer is too small to patch in place";
    // The replacement has exactly the old length, so chunk lengths and offsets stay true: with
    // three digits, "0" becomes "0" and two blanks. `value` must not be longer than `digits`, or
    // the padding count would wrap round.
    const auto withByteLength = [&](const std::string& value) {
        std::string patched = glb;
        patched.replace(field, digits, value + std::string(digits - value.size(), ' '));  // JSON allows the blanks
        return patched;
    };
    // Keeps the file header and the JSON chunk and drops everything from the BIN chunk's header
    // on.
    std::string noBin = glb.substr(0, binAt);
    // Bytes 8 to 11 hold the file's length, lowest byte first: 1020 is written as FC 03 00 00.
    // Left alone, they would claim more bytes than the file has, and the tool might object to that
    // instead.
    for (int b = 0; b < 4; ++b) noBin[8 + b] = static_cast<char>((binAt >> (8 * b)) & 0xff);  // the header's total length
    const struct {
        const char* what;
        std::string bytes, said;
    } cases[] = {
        {"byteLength 0", withByteLength("0"), "buffers[0].byteLength is 0, but its data, the BIN chunk, holds " + binLength + " bytes"},
        {"byteLength past the chunk", withByteLength(std::string(digits, '9')),
         "buffers[0].byteLength is " + std::string(digits, '9') + ", but its data, the BIN chunk, holds " + binLength + " bytes"},
        {"no BIN chunk", noBin, "buffers[0] has no uri, so its data is the BIN chunk, but the file has none"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, which is closed before the tool reads it.
        const std::string path = scratch + "/broken.glb";
        { std::ofstream(path, std::ios::binary) << c.bytes; }
        const ToolRun r = RunTool("info " + Quote(path), scratch);
        EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    }
}
