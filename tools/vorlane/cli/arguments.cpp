#include "cli/arguments.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include "cli/usage_error.h"

namespace vorlane {

const char* const kUsage =
    "usage:\n"
    "  vorlane demo [--out DIR] [--plugin PATH]\n"
    "      twists a cylinder of three deformers by 0..180 degrees, then bends it by 90 degrees,\n"
    "      with the host's linear envelope and with VorlaneOp; prints volume and radius per frame,\n"
    "      writes DIR/lbs/frame_NNNN.obj, DIR/dqs/frame_NNNN.obj and DIR/demo.png (default DIR: out/demo)\n"
    "  vorlane deform MODEL --out DIR [--frames A:B] [--fps F] [--method dqs|lbs] [--plugin PATH]\n"
    "      deforms every skinned mesh of MODEL over frames A..B (both included; default: the whole\n"
    "      first animation) at F frames per second (default 24; frame f is at f/F seconds) with\n"
    "      VorlaneOp (dqs, the default) or the host's linear envelope (lbs); writes DIR/frame_NNNN.obj\n"
    "  vorlane info MODEL\n"
    "      lists meshes, points, deformers, the most influences on one point, and the animations\n"
    "  vorlane --help\n"
    "\n"
    "MODEL is any file assimp reads (glTF 2.0, FBX, Collada, DirectX .x, SMD, MD5, ...).\n"
    "--plugin PATH loads that VorlaneOp library instead of the built one.\n";

namespace {

int ParseFrame(const std::string& text, const std::string& whole) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("bad frame range '" + whole + "': frames are whole numbers from 0, as A:B");
    errno = 0;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v > 999999) throw UsageError("bad frame range '" + whole + "': frame " + text + " is too large");
    return static_cast<int>(v);
}

void ParseFrames(const std::string& text, Arguments& a) {
    const size_t colon = text.find(':');
    a.firstFrame = ParseFrame(text.substr(0, colon), text);
    a.lastFrame = colon == std::string::npos ? a.firstFrame : ParseFrame(text.substr(colon + 1), text);
    if (a.lastFrame < a.firstFrame)
        throw UsageError("bad frame range '" + text + "': the last frame comes before the first");
    a.hasFrames = true;
}

double ParseFps(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || !(v > 0.0))
        throw UsageError("bad frame rate '" + text + "': give a positive number of frames per second");
    return v;
}

Method ParseMethod(const std::string& text) {
    if (text == "dqs") return Method::Dqs;
    if (text == "lbs") return Method::Lbs;
    throw UsageError("bad method '" + text + "': use dqs (VorlaneOp) or lbs (the host's linear envelope)");
}

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& args) {
    Arguments a;
    if (args.empty()) throw UsageError("no command given");
    a.command = args[0];
    if (a.command == "--help" || a.command == "-h" || a.command == "help") {
        a.command = "help";
        return a;
    }
    if (a.command != "deform" && a.command != "info" && a.command != "demo")
        throw UsageError("unknown command '" + a.command + "'");

    bool seenOut = false;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string arg = args[i], value;
        bool inlineValue = false;
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            value = arg.substr(arg.find('=') + 1);
            arg = arg.substr(0, arg.find('='));
            inlineValue = true;
        }
        auto takeValue = [&]() {
            if (inlineValue) return value;
            if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            a.command = "help";
            return a;
        } else if (arg == "--out") {
            a.out = takeValue();
            seenOut = true;
        } else if (arg == "--plugin") {
            a.plugin = takeValue();
            if (a.plugin.empty()) throw UsageError("option --plugin needs a path");
        } else if (arg == "--frames" && a.command == "deform") {
            ParseFrames(takeValue(), a);
        } else if (arg == "--fps" && a.command == "deform") {
            a.fps = ParseFps(takeValue());
        } else if (arg == "--anim" && a.command == "deform") {
            a.anim = takeValue();
            if (a.anim.empty()) throw UsageError("option --anim needs an animation's name or index");
        } else if (arg == "--anim-file" && a.command != "demo") {
            a.animFile = takeValue();
            if (a.animFile.empty()) throw UsageError("option --anim-file needs a path");
        } else if (arg == "--unresolved-bones" && a.command == "deform") {
            const std::string how = takeValue();
            if (how != "refuse" && how != "rest")
                throw UsageError("bad value '" + how + "' for --unresolved-bones: use rest (hold them at their bind pose) or refuse");
            a.holdUnresolvedBones = how == "rest";
        } else if (arg == "--fps" && a.command == "info") {
            a.fps = ParseFps(takeValue());
        } else if (arg == "--method" && a.command == "deform") {
            a.method = ParseMethod(takeValue());
        } else if (arg.rfind("-", 0) == 0 && arg.size() > 1) {
            throw UsageError("unknown option " + arg + " for '" + a.command + "'");
        } else if (a.model.empty() && a.command != "demo") {
            a.model = arg;
        } else {
            throw UsageError("unexpected argument '" + arg + "'");
        }
    }
    if (a.command == "info" && (seenOut || !a.plugin.empty()))
        throw UsageError("'info' takes only the model, --fps and --anim-file");
    if (a.command != "demo" && a.model.empty()) throw UsageError("'" + a.command + "' needs a MODEL file");
    if (a.command == "deform" && !seenOut) throw UsageError("'deform' needs --out DIR");
    if (seenOut && a.out.empty()) throw UsageError("option --out needs a folder");
    if (a.command == "demo" && !seenOut) a.out = "out/demo";
    return a;
}

}  // namespace vorlane
