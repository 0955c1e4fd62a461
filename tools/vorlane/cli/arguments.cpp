/*
 * Turns the words of a command line into one Arguments value, or throws UsageError with a message
 * in the tool's own words. CLI11 sorts the words into five sub-commands that write into shared
 * variables: free text goes straight into the result, while numbers and fixed choices are held as
 * text in RawValues. Help and version requests return before those texts are looked at. Otherwise
 * leftovers are refused first, then the texts are checked and converted, and last come the rules
 * that join several options, such as a needed MODEL or the default output folder.
 */
#include "cli/arguments.h"
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include "cli/usage_error.h"
#include "rom/angle_list.h"
#include "view/up_axis.h"

namespace vorlane {

// Printed as it stands by --version; ParseArguments adds the newline.
const char* const kVersion = "vorlane 1.0 (VorlaneOp plug-in 1.0)";

// Serves both as the whole answer to `vorlane help` and as the footer under the library's own
// --help listing. Nothing here is derived from the options registered below, so a changed option
// or default has to be changed here as well; the angles of rom, for one, come from
// kDefaultRomAngles there and are spelled out here.
const char* const kUsage =
    "usage:\n"
    "  vorlane demo [--out DIR] [--overwrite] [--plugin PATH]\n"
    "      twists a cylinder of three deformers by 0..180 degrees, then bends it by 90 degrees,\n"
    "      with the linear (envelope) and the dual quaternion (VorlaneOp) blend; prints volume and\n"
    "      radius per frame,\n"
    "      writes DIR/lbs/frame_NNNN.obj, DIR/dqs/frame_NNNN.obj and DIR/demo.png (default DIR: out/demo)\n"
    "  vorlane deform MODEL [--out DIR] [--frames A:B] [--fps F] [--method dqs|lbs] [--format obj|glb]\n"
    "                 [--space world|local] [--no-weld] [--overwrite] [--plugin PATH]\n"
    "                 [--anim NAME|INDEX] [--anim-file PATH] [--unresolved-bones refuse|rest]\n"
    "      deforms every skinned mesh of MODEL over frames A..B (both included; default: the whole\n"
    "      animation) at F frames per second (default 24; frame f is at f/F seconds) with the\n"
    "      dual quaternion (VorlaneOp; dqs, the default) or the linear (envelope; lbs) blend;\n"
    "      writes DIR/frame_NNNN.obj or one animated DIR/NAME.glb (default DIR: out/NAME for\n"
    "      MODEL NAME.EXT)\n"
    "  vorlane compare MODEL --out DIR [--frames A:B] [--fps F] [--anim NAME|INDEX] [--anim-file PATH]\n"
    "                  [--unresolved-bones refuse|rest] [--up x|y|z|-x|-y|-z] [--color-max D]\n"
    "                  [--overwrite] [--plugin PATH]\n"
    "      deforms MODEL with both methods as deform does and compares them per frame and mesh:\n"
    "      prints the summary and the frames where they differ most (every frame with --verbose),\n"
    "      writes DIR/compare.csv (every frame), DIR/compare.png, DIR/plot.png, a picture per\n"
    "      frame with a jump, and DIR/index.html, a page that plays both side by side\n"
    "  vorlane rom MODEL --out DIR [--angles LIST] [--unresolved-bones refuse|rest] [--up x|y|z|-x|-y|-z]\n"
    "              [--color-max D] [--overwrite] [--plugin PATH]\n"
    "      from the bind pose, turns each joint in turn about its bone's axis (twist) and the two\n"
    "      axes across it (bends) through each of LIST's degrees (default -180,-135,...,180) with\n"
    "      both methods, as compare runs them; writes DIR/rom.csv, a picture per joint of its\n"
    "      largest difference and DIR/index.html; needs no animation\n"
    "  vorlane info MODEL [--fps F] [--anim-file PATH]\n"
    "      lists the up axis the file declares, meshes, points, deformers, bones, and every animation\n"
    "      with its frames at F fps\n"
    "  vorlane --help | vorlane COMMAND --help | vorlane --version\n"
    "\n"
    "MODEL is any file assimp reads (glTF 2.0, FBX, Collada, DirectX .x, SMD, MD5, ...).\n"
    "--plugin PATH loads that VorlaneOp library instead of the built one.\n"
    "--anim chooses the animation by name or index (as 'info' lists them; default the first);\n"
    "--frames defaults to every frame of the animation chosen.\n"
    "--up gives the up axis of compare's and rom's pictures and page (default: the one the file\n"
    "  declares, as 'info' shows it; else found from the frames, rom's from the bind pose);\n"
    "--color-max D fixes the top of the colour map at distance D (default: the run's largest).\n"
    "--anim-file takes the animations from PATH instead (an MD5 model's .md5anim).\n"
    "--unresolved-bones rest holds bones that name no node at their bind pose (default: refuse the model).\n"
    "--import-timeout SECONDS stops an import that takes longer (default 300), for deform, compare, rom and info.\n"
    "--verbose also shows the host's information lines (the plug-in's load banner), and compare's\n"
    "whole table.\n";

namespace {

// Takes digits alone. strtol by itself would also accept " 5", "+5" and "-5", and would read "5x"
// as 5. `whole` is the full range as typed, so that the message quotes what the user wrote.
int ParseFrame(const std::string& text, const std::string& whole) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("bad frame range '" + whole + "': frames are whole numbers from 0, as A:B");
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    // The cap also makes the narrowing to int below lossless.
    if (errno == ERANGE || v > 999999) throw UsageError("bad frame range '" + whole + "': frame " + text + " is too large");
    return static_cast<int>(v);
}

// "3:7" gives frames 3 to 7, and "12" gives 12 as both first and last. "5:" fails on its empty
// second half, and "1:2:3" on the colon left in "2:3", both inside ParseFrame.
void ParseFrames(const std::string& text, Arguments& a) {
    const size_t colon = text.find(':');
    // Without a colon, substr(0, npos) is the whole text.
    a.firstFrame = ParseFrame(text.substr(0, colon), text);
    a.lastFrame = colon == std::string::npos ? a.firstFrame : ParseFrame(text.substr(colon + 1), text);
    if (a.lastFrame < a.firstFrame)
        throw UsageError("bad frame range '" + text + "': the last frame comes before the first");
    // Set after the checks; it marks a range the user gave, as against the whole animation.
    a.hasFrames = true;
}

// How a positive number option is named and refused; each message follows "bad NAME 'TEXT': ".
struct NumberOption {
    const char* name;
    // For text that is no decimal number from end to end, the empty text included.
    const char* malformed;
    const char* tooSmall;     // below the smallest normal double
    const char* tooLarge;     // beyond a double, or above `max`
    // For zero and for negative numbers within a double's range.
    const char* notPositive;
    // The largest value still accepted; kNoMax lifts the limit.
    double max;
};

// Tells the reasons for refusal apart in a fixed order: form, range, then sign. "1e" is malformed,
// "1e-400" too small, "1e400" too large, and "0" and "-5" are not positive.
double ParsePositiveNumber(const std::string& text, const NumberOption& option) {
    // Builds the exception without throwing it; the throw stands at the place of use, where a
    // reader sees that control ends.
    const auto refuse = [&](const char* why) { return UsageError("bad " + std::string(option.name) + " '" + text + "': " + why); };
    // Decimal only: strtod would also take 0x18, inf and nan, which --frames does not.
    const bool decimal = !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos;
    // Stays null when the text is not decimal. The test below asks for `!decimal` first and so
    // does not follow the null pointer.
    char* end = nullptr;
    errno = 0;
    const double v = decimal ? std::strtod(text.c_str(), &end) : 0.0;
    if (!decimal || *end != '\0' || std::isnan(v)) throw refuse(option.malformed);
    // strtod reports ERANGE at both ends of its range, and the size of the result tells which:
    // near 0 for "1e-400", infinite for "1e400". This test must come before the next, which takes
    // ERANGE alone as too large.
    if (errno == ERANGE && std::fabs(v) < 1.0) throw refuse(option.tooSmall);
    if (errno == ERANGE || !std::isfinite(v) || v > option.max) throw refuse(option.tooLarge);
    if (!(v > 0.0)) throw refuse(option.notPositive);
    return v;
}

// Infinity: no number is greater, so the `v > option.max` test never holds.
constexpr double kNoMax = HUGE_VAL;

double ParseFps(const std::string& text) {
    return ParsePositiveNumber(text, {"frame rate",
                                      "give a positive decimal number of frames per second, such as 24 or 29.97",
                                      "it is too small for a double, whose smallest normal value is 2.2e-308",
                                      "it is too large for a double, whose largest value is 1.8e308",
                                      "frames per second must be above 0", kNoMax});
}

// One sentence answers all four refusals. Its upper limit is written out in words, so it has to
// change together with the 1e6 passed below: 1000000 passes, 1000001 is refused.
double ParseTimeout(const std::string& text) {
    const char* why = "give a number of seconds above 0, at most 1000000";
    return ParsePositiveNumber(text, {"import timeout", why, why, why, why, 1e6});
}

double ParseColorMax(const std::string& text) {
    const char* why = "give the distance, in the model's units, at the top of the colour map";
    return ParsePositiveNumber(text, {"colour scale", why, why, why, why, kNoMax});
}

// Parses the word just to test it and drops the vector: what goes into the result is the text
// itself.
std::string CheckUp(const std::string& text) {
    Vec3 up;
    if (!ParseUpAxis(text, up)) throw UsageError("bad up axis '" + text + "': use x, y, z, -x, -y or -z");
    return text;
}

// The match is exact, so "DQS" and the empty text are refused too.
Method ParseMethod(const std::string& text) {
    if (text == "dqs") return Method::Dqs;
    if (text == "lbs") return Method::Lbs;
    throw UsageError("bad method '" + text + "': use dqs (dual quaternion, VorlaneOp) or lbs (linear, the host's envelope)");
}

// Options are read as text and checked by the functions above, so that a bad value gets the
// tool's own message rather than the library's.
struct RawValues {
    // A text here may be bound to several sub-commands, as `fps` is to deform, compare and info.
    // An empty one does not say whether the option was left out or given as "", so ParseArguments
    // asks the library how often it was given.
    std::string frames, fps, method, importTimeout, space, format, unresolvedBones, up, colorMax;
    bool noWeld = false;
};

Space ParseSpace(const std::string& text) {
    if (text == "world") return Space::World;
    if (text == "local") return Space::Local;
    throw UsageError("bad space '" + text + "': use world (the scene's, the default) or local (each mesh's own)");
}

OutputFormat ParseFormat(const std::string& text) {
    if (text == "obj") return OutputFormat::Obj;
    if (text == "glb") return OutputFormat::Glb;
    throw UsageError("bad format '" + text + "': use obj (one file per frame) or glb (one animated glTF file)");
}

// out/NAME for the model file NAME.EXT, as the demo writes to out/demo.
std::string DefaultOut(const std::string& model) {
    // Keeps what follows the last slash, or the whole text if there is none: "models/arm.v2.gltf"
    // becomes "arm.v2.gltf".
    std::string name = model.substr(model.find_last_of('/') == std::string::npos ? 0 : model.find_last_of('/') + 1);
    // Cuts the last extension alone, leaving "arm.v2". A name that begins with a dot is kept
    // whole, since cutting ".gltf" would leave nothing.
    if (name.find('.') != std::string::npos && name.find('.') > 0) name = name.substr(0, name.rfind('.'));
    // A path ending in a slash leaves an empty name, and "." or ".." would lead to out itself or
    // the folder above it; these cases go to out/deform.
    return "out/" + (name.empty() || name == "." || name == ".." ? std::string("deform") : name);
}


// Serves deform and info; compare and rom register their own in ParseArguments. info gets no
// --anim, as it lists every animation, and its --fps affects the frame counts alone.
void AddAnimationOptions(CLI::App& deform, CLI::App& info, Arguments& a, RawValues& raw) {
    deform.add_option("--anim", a.anim, "the animation by name or index, as 'info' lists them (default: the first)")
        ->type_name("NAME|INDEX");
    for (CLI::App* sub : {&deform, &info})
        sub->add_option("--anim-file", a.animFile, "take the animations from this file (an MD5 model's .md5anim)")
            ->type_name("PATH");
    deform.add_option("--unresolved-bones", raw.unresolvedBones,
                      "rest: hold bones that name no node at their bind pose; refuse (default): refuse the model")
        ->type_name("refuse|rest");
    info.add_option("--fps", raw.fps, "frames per second for the frame counts (default 24)")->type_name("F");
}

// Runs on the chosen sub-command after parsing. Options that were not given leave the defaults of
// Arguments untouched.
void CheckAnimationOptions(const CLI::App& sub, RawValues& raw, Arguments& a) {
    // The sub-commands have different options, and count() throws for a name it does not know, so
    // the option is looked up first.
    auto given = [&](const char* name) { return sub.get_option_no_throw(name) != nullptr && sub.count(name) > 0; };
    // An empty name would look the same as no --anim at all and quietly select the default
    // animation.
    if (given("--anim") && a.anim.empty()) throw UsageError("option --anim needs an animation's name or index");
    if (given("--anim-file") && a.animFile.empty()) throw UsageError("option --anim-file needs a path");
    if (given("--unresolved-bones")) {
        if (raw.unresolvedBones != "rest" && raw.unresolvedBones != "refuse")
            throw UsageError("bad value '" + raw.unresolvedBones +
                             "' for --unresolved-bones: use rest (hold them at their bind pose) or refuse");
        a.holdUnresolvedBones = raw.unresolvedBones == "rest";
    }
    // deform and compare have their --fps converted in ParseArguments; info's is converted here.
    if (sub.get_name() == "info" && given("--fps")) a.fps = ParseFps(raw.fps);
}

// The options shared by deform, demo, compare and rom. info registers --verbose by itself and has
// no --plugin, which there ends up among the leftovers.
void AddCommon(CLI::App& sub, Arguments& a) {
    sub.add_option("--plugin", a.plugin, "load this VorlaneOp library instead of the built one")->type_name("PATH");
    sub.add_flag("--verbose", a.verbose,
                 sub.get_name() == "compare" ? "also show the host's information lines (the plug-in's load banner) and the whole table"
                                             : "also show the host's information lines (the plug-in's load banner)");
}

// What the library left over: an option it does not know or an argument with no place.
void RefuseExtras(const CLI::App& app, const std::string& command) {
    // remaining() gives the leftovers of this app without those of its sub-commands, which is why
    // ParseArguments calls this function once for the program and once for the command.
    const std::vector<std::string> extras = app.remaining();
    if (extras.empty()) return;
    const std::string& first = extras.front();
    // An empty `command` means the top level, where a stray word can only be a mistyped command.
    if (command.empty()) {
        // A lone "-" is treated as a word and not as an option.
        if (first.size() > 1 && first[0] == '-') throw UsageError("unknown option " + first);
        throw UsageError("unknown command '" + first + "'");
    }
    // The value is cut from the name: "--foo=3" is reported as "--foo".
    if (first.size() > 1 && first[0] == '-')
        throw UsageError("unknown option " + first.substr(0, first.find('=')) + " for '" + command + "'");
    throw UsageError("unexpected argument '" + first + "'");
}

// The library's own message, made to read like the tool's where it names an option.
std::string Translate(const CLI::ParseError& e) {
    const std::string what = e.what();
    // The library uses one exception type for too many and too few values, so its wording has to
    // tell them apart, and the option's name is what stands before the first colon. Both depend on
    // the library's message texts and need checking when it is upgraded.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
        const std::string option = what.substr(0, what.find(':'));
        if (what.find("At Most") != std::string::npos || what.find("received") != std::string::npos)
            return "option " + option + " is given more than once: give it once";
        return "option " + option + " needs a value";
    }
    return what;
}

}  // namespace

// `args` starts with the command, without the program's name. The result is complete for the
// command chosen, or UsageError is thrown. The options hold references to `a`, `raw` and `angles`,
// so these must stay alive and in place until parsing is done.
Arguments ParseArguments(const std::vector<std::string>& args) {
    Arguments a;
    if (args.empty()) throw UsageError("no command given");
    // `help` is no sub-command: it is answered here with kUsage alone, and words after it are
    // ignored.
    if (args[0] == "help") {
        a.command = "help";
        a.text = kUsage;
        return a;
    }

    CLI::App app("deforms rigged models with VorlaneOp in the simulated XSI host", "vorlane");
    // Makes the library collect what it cannot place instead of throwing, so that RefuseExtras can
    // word the message.
    app.allow_extras();
    app.set_version_flag("--version", kVersion);
    RawValues raw;

    CLI::App* deform = app.add_subcommand("deform", "deform every skinned mesh of MODEL over a range of frames");
    // Not marked as required, because a missing MODEL is reported further down in the tool's own
    // words, and it may still arrive after "--".
    deform->add_option("MODEL", a.model, "any file assimp reads (glTF 2.0, FBX, Collada, DirectX .x, SMD, MD5, ...)");
    deform->add_option("--out", a.out, "folder for the output (default out/NAME for MODEL NAME.EXT)")->type_name("DIR");
    deform->add_option("--frames", raw.frames, "frames A to B, both included (default: the whole animation chosen)")
        ->type_name("A:B");
    deform->add_option("--fps", raw.fps, "frames per second; frame f is at f/F seconds (default 24)")->type_name("F");
    deform->add_option("--method", raw.method, "dqs: dual quaternion (VorlaneOp, the default); lbs: linear (the host's envelope)")
        ->type_name("dqs|lbs");
    deform->add_option("--space", raw.space, "world: the scene's space (default); local: each mesh's own, as the plug-in gives it")
        ->type_name("world|local");
    deform->add_flag("--no-weld", raw.noWeld, "write the points as the importer split them, without texture coordinates and normals");
    deform->add_option("--format", raw.format, "obj: DIR/frame_NNNN.obj per frame (default); glb: one animated DIR/NAME.glb")
        ->type_name("obj|glb");
    deform->add_flag("--overwrite", a.overwrite, "replace the files of another run in DIR");
    AddCommon(*deform, a);
    const char* timeoutHelp = "stop an import that takes longer than this (default 300)";
    deform->add_option("--import-timeout", raw.importTimeout, timeoutHelp)->type_name("SECONDS");

    CLI::App* info = app.add_subcommand("info", "list meshes, points, deformers, influences and animations of MODEL");
    info->add_option("MODEL", a.model, "any file assimp reads");
    info->add_flag("--verbose", a.verbose, "also show the host's information lines");
    info->add_option("--import-timeout", raw.importTimeout, timeoutHelp)->type_name("SECONDS");

    CLI::App* demo = app.add_subcommand("demo", "twist and bend a cylinder with the linear (envelope) and the dual quaternion (VorlaneOp) blend");
    demo->add_option("--out", a.out, "folder for the frames and demo.png (default out/demo)")->type_name("DIR");
    demo->add_flag("--overwrite", a.overwrite, "replace the files of another run in DIR (an earlier demo's too)");
    AddCommon(*demo, a);

    AddAnimationOptions(*deform, *info, a, raw);
    CLI::App* compare = app.add_subcommand("compare", "deform MODEL with both methods and compare them: table, pictures, page");
    compare->add_option("MODEL", a.model, "any file assimp reads");
    compare->add_option("--out", a.out, "folder for compare.csv, the pictures and index.html")->type_name("DIR");
    compare->add_option("--frames", raw.frames, "frames A to B, both included (default: the whole animation chosen)")
        ->type_name("A:B");
    compare->add_option("--fps", raw.fps, "frames per second; frame f is at f/F seconds (default 24)")->type_name("F");
    compare->add_flag("--overwrite", a.overwrite, "replace the files of another run in DIR");
    compare->add_option("--import-timeout", raw.importTimeout, timeoutHelp)->type_name("SECONDS");
    compare->add_option("--anim", a.anim, "the animation by name or index, as 'info' lists them (default: the first)")
        ->type_name("NAME|INDEX");
    compare->add_option("--anim-file", a.animFile, "take the animations from this file (an MD5 model's .md5anim)")
        ->type_name("PATH");
    compare->add_option("--unresolved-bones", raw.unresolvedBones,
                        "rest: hold bones that name no node at their bind pose; refuse (default): refuse the model")
        ->type_name("refuse|rest");
    compare->add_option("--up", raw.up,
                        "the up axis of the pictures and the page (default: the file's, else found from the frames)")
        ->type_name("x|y|z|-x|-y|-z");
    compare->add_option("--color-max", raw.colorMax, "the distance at the top of the colour map (default: the run's largest)")
        ->type_name("D");
    AddCommon(*compare, a);

    CLI::App* rom = app.add_subcommand("rom", "turn each joint of MODEL through a range of motion with both methods");
    rom->add_option("MODEL", a.model, "any file assimp reads; it needs no animation");
    rom->add_option("--out", a.out, "folder for rom.csv, the pictures and index.html")->type_name("DIR");
    // Starts as the default list, so ParseAngles below handles a given and an omitted --angles in
    // the same way.
    std::string angles = kDefaultRomAngles;
    rom->add_option("--angles", angles, std::string("degrees from -180 to 180, separated by commas (default ") +
                                            kDefaultRomAngles + ")")
        ->type_name("LIST");
    rom->add_flag("--overwrite", a.overwrite, "replace the files of another run in DIR");
    rom->add_option("--import-timeout", raw.importTimeout, timeoutHelp)->type_name("SECONDS");
    rom->add_option("--unresolved-bones", raw.unresolvedBones,
                    "rest: hold bones that name no node at their bind pose; refuse (default): refuse the model")
        ->type_name("refuse|rest");
    rom->add_option("--up", raw.up,
                    "the up axis of the pictures and the page (default: the file's, else found from the bind pose)")
        ->type_name("x|y|z|-x|-y|-z");
    rom->add_option("--color-max", raw.colorMax, "the distance at the top of the colour map (default: the run's largest)")
        ->type_name("D");
    AddCommon(*rom, a);

    for (CLI::App* sub : {deform, info, demo, compare, rom}) {
        sub->allow_extras();
        sub->set_version_flag("--version", kVersion);  // `vorlane deform --version` as well as `vorlane --version`
    }
    app.footer(kUsage);  // after the sub-commands, which would inherit it

    // "--" ends the options: what follows is the MODEL, even one whose name starts with '-'.
    std::vector<std::string> list = args;
    std::string afterDashes;
    // The search starts behind the command word; `args` is known not to be empty here, so begin()
    // + 1 is valid.
    const auto dashes = std::find(list.begin() + 1, list.end(), "--");
    const bool hasDashes = dashes != list.end();
    if (hasDashes) {
        // Exactly two words may be left from "--" on: in `deform --fps 10 -- -arm.gltf` they are
        // "--" and "-arm.gltf", and the library then sees just `deform --fps 10`.
        if (list.end() - dashes != 2) throw UsageError("'--' ends the options and must be followed by the MODEL file alone");
        // Copied before the erase, which invalidates `dashes`; `hasDashes` was stored earlier for
        // the same reason.
        afterDashes = *(dashes + 1);
        list.erase(dashes, list.end());
    }
    // This overload of parse() takes its words from the back of the vector, so they are handed
    // over in reverse.
    std::vector<std::string> reversed(list.rbegin(), list.rend());
    try {
        // Help and version requests arrive as exceptions derived from ParseError, so their
        // handlers must stand before the general one. As values are still plain text at this
        // point, `deform --fps abc --help` shows the help and no error.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        a.command = "help";
        // With a sub-command chosen, help() describes that one, so `vorlane deform --help` lists
        // deform's options.
        a.text = app.help();
        return a;
    } catch (const CLI::CallForAllHelp&) {
        a.command = "help";
        a.text = app.help("", CLI::AppFormatMode::All);
        return a;
    } catch (const CLI::CallForVersion& e) {
        a.command = "version";
        a.text = std::string(e.what()) + "\n";
        return a;
    } catch (const CLI::ParseError& e) {
        throw UsageError(Translate(e));
    }

    const std::vector<CLI::App*> chosen = app.get_subcommands();
    // Comes before the test for a missing command, so that `vorlane foo` is told of an unknown
    // command 'foo' and not that none was given.
    RefuseExtras(app, "");
    if (chosen.empty()) throw UsageError("no command given");
    CLI::App& sub = *chosen.front();
    a.command = sub.get_name();
    RefuseExtras(sub, a.command);

    // A count above 0 with an empty text is `--frames ""`, which ParseFrames refuses. Sub-commands
    // that were not chosen count 0, so the sums below may ask all that have the option.
    if (!raw.frames.empty() || deform->count("--frames") > 0 || compare->count("--frames") > 0) ParseFrames(raw.frames, a);
    if (deform->count("--fps") > 0 || compare->count("--fps") > 0) a.fps = ParseFps(raw.fps);
    if (deform->count("--method") > 0) a.method = ParseMethod(raw.method);
    if (deform->count("--import-timeout") + info->count("--import-timeout") + compare->count("--import-timeout") +
            rom->count("--import-timeout") > 0)
        a.importTimeout = ParseTimeout(raw.importTimeout);
    a.weld = !raw.noWeld;
    if (deform->count("--space") > 0) a.space = ParseSpace(raw.space);
    if (deform->count("--format") > 0) a.format = ParseFormat(raw.format);
    CheckAnimationOptions(sub, raw, a);
    if (compare->count("--up") + rom->count("--up") > 0) a.up = CheckUp(raw.up);
    if (compare->count("--color-max") + rom->count("--color-max") > 0) a.colorMax = ParseColorMax(raw.colorMax);
    // Kept apart from an empty a.out: an omitted --out may get a default, while `--out ""` is
    // refused below.
    const bool seenOut = sub.get_option_no_throw("--out") != nullptr && sub.count("--out") > 0;
    if (sub.get_option_no_throw("--plugin") != nullptr && sub.count("--plugin") > 0 && a.plugin.empty())
        throw UsageError("option --plugin needs a path");
    if (hasDashes) {
        // demo takes no model, and a second one is refused: `deform a.x -- b.x` names 'b.x' as
        // unexpected.
        if (a.command == "demo" || !a.model.empty()) throw UsageError("unexpected argument '" + afterDashes + "'");
        a.model = afterDashes;
    }
    // Has to follow the step above, which may have filled in the model.
    if (a.command != "demo" && a.model.empty()) throw UsageError("'" + a.command + "' needs a MODEL file");
    if ((a.command == "compare" || a.command == "rom") && !seenOut) throw UsageError("'" + a.command + "' needs --out DIR");
    if (a.command == "rom") a.angles = ParseAngles(angles);
    if (seenOut && a.out.empty()) throw UsageError("option --out needs a folder");
    // Needs the final model name, so it too comes after the word behind "--" has been taken over.
    if (a.command == "deform" && !seenOut) a.out = DefaultOut(a.model);
    if (a.command == "demo" && !seenOut) a.out = "out/demo";
    return a;
}

}  // namespace vorlane
