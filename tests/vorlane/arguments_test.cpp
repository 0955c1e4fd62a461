// Command lines the tool must take, and those it must refuse before doing any work.
#include <gtest/gtest.h>
#include "cli/arguments.h"
#include "cli/usage_error.h"

using vorlane::Arguments;
using vorlane::Method;
using vorlane::ParseArguments;

// Both spellings of a valued option are mixed on purpose, "--frames 3:7" as two arguments and
// "--fps=30" as one. The frame rate, method, space, welding, format and overwrite values all
// differ from the defaults checked in DefaultsAndShortForms, so an option that is accepted but not
// stored fails here.
TEST(Arguments, DeformTakesEveryOption) {
    const Arguments a = ParseArguments({"deform", "m.gltf", "--out", "o", "--frames", "3:7", "--fps=30",
                                        "--method", "lbs", "--plugin", "/p/VorlaneOp.so", "--space", "local",
                                        "--no-weld", "--format=glb", "--overwrite"});
    EXPECT_EQ(a.command, "deform");
    EXPECT_EQ(a.model, "m.gltf");
    EXPECT_EQ(a.out, "o");
    EXPECT_TRUE(a.hasFrames);
    EXPECT_EQ(a.firstFrame, 3);
    EXPECT_EQ(a.lastFrame, 7);
    EXPECT_EQ(a.fps, 30.0);
    EXPECT_EQ(a.method, Method::Lbs);
    EXPECT_EQ(a.plugin, "/p/VorlaneOp.so");
    EXPECT_EQ(a.space, vorlane::Space::Local);
    EXPECT_FALSE(a.weld);
    EXPECT_EQ(a.format, vorlane::OutputFormat::Glb);
    EXPECT_TRUE(a.overwrite);
}

TEST(Arguments, DefaultsAndShortForms) {
    // Only the model and the folder are given, so whatever else is read from this result further
    // down is a default.
    const Arguments deform = ParseArguments({"deform", "m.x", "--out", "o"});
    EXPECT_FALSE(deform.hasFrames);
    EXPECT_EQ(deform.fps, 24.0);
    EXPECT_EQ(deform.method, Method::Dqs);
    // A single number is a range of one frame: "5" sets both ends to 5.
    const Arguments single = ParseArguments({"deform", "m.x", "--out", "o", "--frames", "5"});
    EXPECT_EQ(single.firstFrame, 5);
    EXPECT_EQ(single.lastFrame, 5);
    EXPECT_EQ(ParseArguments({"demo"}).out, "out/demo");
    // Without --out, deform builds the folder from the model's file name, dropping its directory
    // and extension: models/BCN_Epileptic.X gives out/BCN_Epileptic.
    EXPECT_EQ(ParseArguments({"deform", "models/BCN_Epileptic.X"}).out, "out/BCN_Epileptic");
    EXPECT_EQ(deform.space, vorlane::Space::World);
    EXPECT_EQ(deform.format, vorlane::OutputFormat::Obj);
    EXPECT_TRUE(deform.weld);
    EXPECT_FALSE(deform.overwrite);
    EXPECT_EQ(ParseArguments({"--help"}).command, "help");
    // Help wins over the missing MODEL, which would otherwise be refused with "needs a MODEL".
    EXPECT_EQ(ParseArguments({"deform", "--help"}).command, "help");
    EXPECT_FALSE(deform.verbose);
    EXPECT_TRUE(ParseArguments({"deform", "m.x", "--out", "o", "--verbose"}).verbose);
    EXPECT_EQ(deform.importTimeout, 300.0);
    // The timeout is a fraction of seconds if need be, and is taken by info as well as deform, in
    // either spelling.
    EXPECT_EQ(ParseArguments({"info", "m.x", "--import-timeout", "2.5"}).importTimeout, 2.5);
    EXPECT_EQ(ParseArguments({"deform", "m.x", "--import-timeout=10"}).importTimeout, 10.0);
}

TEST(Arguments, HelpPerCommandAndVersion) {
    // Each command's help lists its own options and not another's.
    const Arguments deform = ParseArguments({"deform", "-h"});
    // The command is rewritten to "help" and the text for the command that was named travels in
    // `text`, so nothing else in the result tells which command was asked about.
    EXPECT_EQ(deform.command, "help");
    for (const char* option : {"--out DIR", "--frames A:B", "--fps F", "--method dqs|lbs", "--plugin PATH", "--verbose"})
        EXPECT_NE(deform.text.find(option), std::string::npos) << option << " in\n" << deform.text;
    const Arguments info = ParseArguments({"info", "--help"});
    EXPECT_NE(info.text.find("MODEL"), std::string::npos) << info.text;
    // Here npos is the wanted result: info takes no --frames, and RefusesWhatItCannotTake checks
    // that it is refused there.
    EXPECT_EQ(info.text.find("--frames"), std::string::npos) << info.text;
    const Arguments version = ParseArguments({"--version"});
    EXPECT_EQ(version.command, "version");
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(version.text.rfind("vorlane ", 0), 0u) << version.text;
}

TEST(Arguments, DoubleDashEndsTheOptions) {
    // After "--" a name that starts with a dash is taken as the MODEL instead of being looked up
    // as an option. The space is part of the one argument, since no shell splits it here.
    const vorlane::Arguments a = ParseArguments({"deform", "--out", "o", "--", "-odd name.gltf"});
    EXPECT_EQ(a.model, "-odd name.gltf");
    EXPECT_EQ(a.out, "o");
}

// Each case must throw a UsageError whose text contains `message`. An exception of another type is
// not caught in the loop and fails the whole test.
TEST(Arguments, RefusesWhatItCannotTake) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The number cases sit on the edges of what a double can hold: 1e-308 is below the smallest
    // normal value, about 2.2e-308, and 1e309 is above the largest, about 1.8e308. "0x18" is 24 to
    // a C number parser and "24fps" starts with a valid number, so both are refused only if the
    // whole text must be plain decimal. In the "--" cases, "m.x -- n.x" has its MODEL already,
    // while "-- m.x n.x" has two names after the marker, hence the different messages.
    const Case cases[] = {
        {{}, "no command"},
        {{"squash", "m.x"}, "unknown command"},
        {{"deform", "--out", "o"}, "needs a MODEL"},
        {{"deform", "m.x", "--out"}, "needs a value"},
        {{"deform", "m.x", "--out", "o", "--frames", "9:3"}, "before the first"},
        {{"deform", "m.x", "--out", "o", "--frames", "-1:3"}, "bad frame range"},
        {{"deform", "m.x", "--out", "o", "--frames", "a:b"}, "bad frame range"},
        {{"deform", "m.x", "--out", "o", "--frames", "1:"}, "bad frame range"},
        {{"deform", "m.x", "--out", "o", "--fps", "0"}, "bad frame rate"},
        {{"deform", "m.x", "--out", "o", "--fps", "nan"}, "bad frame rate"},
        {{"deform", "m.x", "--out", "o", "--fps", "24fps"}, "bad frame rate"},
        {{"deform", "m.x", "--out", "o", "--method", "linear"}, "bad method"},
        {{"deform", "m.x", "--import-timeout", "0"}, "bad import timeout '0'"},
        {{"info", "m.x", "--import-timeout", "inf"}, "bad import timeout 'inf'"},
        {{"info", "m.x", "--import-timeout", "5s"}, "bad import timeout '5s'"},
        {{"deform", "m.x", "--space", "scene"}, "bad space 'scene'"},
        {{"deform", "m.x", "--format", "fbx"}, "bad format 'fbx'"},
        {{"deform", "m.x", "n.x", "--out", "o"}, "unexpected argument"},
        {{"info", "m.x", "--frames", "1:2"}, "unknown option"},
        {{"info", "m.x", "--out", "o"}, "unknown option --out for 'info'"},
        {{"deform", "m.x", "--out", "o", "--bogus=3"}, "unknown option --bogus for 'deform'"},
        {{"deform", "m.x", "--out", "o", "--plugin", ""}, "needs a path"},
        {{"--bogus", "deform", "m.x", "--out", "o"}, "unknown option --bogus"},
        {{"demo", "--method", "lbs"}, "unknown option"},
        // Each says what is wrong with the value as given, and the limit where there is one.
        {{"deform", "m.x", "--fps", "0x18"}, "bad frame rate '0x18': give a positive decimal number"},
        {{"deform", "m.x", "--fps", "inf"}, "bad frame rate 'inf': give a positive decimal number"},
        {{"deform", "m.x", "--fps", "1e-308"}, "bad frame rate '1e-308': it is too small for a double, whose smallest normal value is 2.2e-308"},
        {{"deform", "m.x", "--fps", "1e309"}, "bad frame rate '1e309': it is too large for a double"},
        {{"deform", "m.x", "--frames", "1", "--frames", "2"}, "option --frames is given more than once"},
        {{"compare", "m.x", "--out", "o", "--fps", "24", "--fps", "30"}, "option --fps is given more than once"},
        {{"deform", "m.x", "--", "n.x"}, "unexpected argument 'n.x'"},
        {{"deform", "--", "m.x", "n.x"}, "'--' ends the options and must be followed by the MODEL file alone"},
    };
    for (const Case& c : cases) {
        // The arguments joined by spaces serve only to name the case in a failure message.
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        try {
            ParseArguments(c.args);
            // Reached only when the parser returned normally. ADD_FAILURE records the failure
            // without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << joined;
        } catch (const vorlane::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << joined << "-> " << e.what();
        }
    }
}
