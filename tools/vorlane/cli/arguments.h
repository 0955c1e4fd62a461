// The command line of `vorlane`: sub-command, model, options, checked before any work starts.
#pragma once
#include <string>
#include <vector>

namespace vorlane {

enum class Method { Dqs, Lbs };
enum class Space { World, Local };
enum class OutputFormat { Obj, Glb };

struct Arguments {
    std::string command;  // "deform", "info", "demo", "compare", "rom", "help" or "version"
    std::string model;
    std::string out;
    bool hasFrames = false;
    int firstFrame = 0, lastFrame = 0;
    double fps = 24.0;
    Method method = Method::Dqs;
    std::string plugin;  // empty: the built plug-in
    double importTimeout = 300.0;  // seconds the importer may take
    Space space = Space::World;
    bool weld = true;        // false: the points as the importer split them (--no-weld)
    OutputFormat format = OutputFormat::Obj;
    bool overwrite = false;  // replace the files of another run in the output folder
    bool verbose = false;  // the host's information lines (the plug-in's load banner) too
    std::string text;      // what "help" and "version" print
    std::string anim;      // the animation by name or index; empty: the first
    std::string animFile;  // a file whose animations replace the model's own (an MD5 model's .md5anim)
    bool holdUnresolvedBones = false;  // bones that name no node hold their bind pose (else refused)
    std::vector<double> angles;  // rom: degrees each joint turns through, ascending
    std::string up;          // the pictures' and page's up axis, "x" .. "-z"; empty: the file's, else found
    double colorMax = 0.0;   // the distance at the top of the colour map; 0: the run's largest
};

// Throws UsageError on anything it cannot take: an unknown command or option, a missing value,
// a bad frame range, fps or method.
Arguments ParseArguments(const std::vector<std::string>& args);

// The overview printed by `vorlane --help` and after a command line with no command.
extern const char* const kUsage;
extern const char* const kVersion;

}  // namespace vorlane
