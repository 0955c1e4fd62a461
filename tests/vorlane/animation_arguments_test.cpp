// The animation options on the command line: where each is taken, and the values refused.
#include <gtest/gtest.h>
#include "cli/arguments.h"
#include "cli/usage_error.h"

using vorlane::Arguments;
using vorlane::ParseArguments;

// Passes argument lists straight to ParseArguments and checks either the fields it returns or the
// text of the UsageError it throws. Nothing here loads a model, so the file names are only
// strings. Options are tried both as two arguments and in the form with an equals sign, and
// defaults are checked by leaving an option out.
TEST(AnimationArguments, DeformAndInfoTakeTheirOptions) {
    const Arguments d = ParseArguments({"deform", "m.md5mesh", "--out", "o", "--anim", "Walk", "--anim-file", "m.md5anim",
                                        "--unresolved-bones", "rest"});
    EXPECT_EQ(d.anim, "Walk");
    EXPECT_EQ(d.animFile, "m.md5anim");
    EXPECT_TRUE(d.holdUnresolvedBones);
    // Naming refuse has the same result as leaving the option out, which the next line checks.
    EXPECT_FALSE(ParseArguments({"deform", "m.x", "--out", "o", "--unresolved-bones=refuse"}).holdUnresolvedBones);
    EXPECT_FALSE(ParseArguments({"deform", "m.x", "--out", "o"}).holdUnresolvedBones);
    EXPECT_EQ(ParseArguments({"deform", "m.x", "--out", "o", "--anim=2"}).anim, "2");

    const Arguments i = ParseArguments({"info", "m.md5mesh", "--fps", "30", "--anim-file", "m.md5anim"});
    EXPECT_EQ(i.fps, 30.0);
    EXPECT_EQ(i.animFile, "m.md5anim");
    EXPECT_EQ(ParseArguments({"info", "m.x"}).fps, 24.0);
}

TEST(AnimationArguments, BadValuesAndMisplacedOptionsAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // An option followed by an empty string and an option that ends the line are different errors,
    // each with its own message.
    const Case cases[] = {
        {{"deform", "m.x", "--out", "o", "--anim", ""}, "option --anim needs an animation's name or index"},
        {{"deform", "m.x", "--out", "o", "--anim-file", ""}, "option --anim-file needs a path"},
        {{"deform", "m.x", "--out", "o", "--anim"}, "option --anim needs a value"},
        {{"deform", "m.x", "--out", "o", "--unresolved-bones", "bind"}, "bad value 'bind' for --unresolved-bones"},
        {{"info", "m.x", "--fps", "-1"}, "bad frame rate '-1'"},
        {{"info", "m.x", "--anim", "Walk"}, "unknown option --anim for 'info'"},
        {{"info", "m.x", "--unresolved-bones", "rest"}, "unknown option --unresolved-bones for 'info'"},
    };
    for (const Case& c : cases) {
        try {
            ParseArguments(c.args);
            // Reached only when nothing was thrown; without it, a bad value that was accepted
            // would pass unnoticed.
            ADD_FAILURE() << c.message << ": taken";
        } catch (const vorlane::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
