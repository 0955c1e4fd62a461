// The warnings of a run that would otherwise surprise the user afterwards, as the text after
// "vorlane: warning: ".
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>
#include "cli/arguments.h"
#include "rig/jump_detector.h"
#include "rig/run_poses.h"
#include "rig/skin_binding.h"

namespace vorlane {

// "the dual quaternion (VorlaneOp) blend uses each deformer's rotation and translation only:
// N scaled deformers, e.g. NAME";
// empty when `scaled` is.
std::string ScaledDeformersWarning(const SkinBinding& binding, const std::vector<int>& scaled);

// Names the frames where points jumped (the first few steps, then how many more), with the
// worst point of each by mesh name and index ("`pointNoun` N of mesh 'NAME'", saying which
// numbering), then `cause`. `meshNames` and `meshPoints` give the meshes whose points the
// detector saw, one after the other. Empty when `jumps` is.
// The bone that weighs most on point `point` of mesh `mesh` (as JumpWarning counts them); empty
// when not known.
using PointBone = std::function<std::string(std::size_t mesh, std::size_t point)>;

std::string JumpWarning(const std::vector<FrameJump>& jumps, const std::vector<std::string>& meshNames,
                        const std::vector<std::size_t>& meshPoints, const std::string& cause,
                        const std::string& pointNoun = "point", const PointBone& boneOf = {});

// The name of the deformer with the largest weight on point `sourcePoint` of `env`'s mesh.
std::string HeaviestBone(const SkinBinding& binding, const EnvelopeSpec& env, std::size_t sourcePoint);

// The same for jumps over the points of the binding's meshes as imported, one mesh after the other.
std::string JumpWarning(const std::vector<FrameJump>& jumps, const Model& model, const SkinBinding& binding,
                        const std::string& cause);

// Before the frames are evaluated: frames past the end of the animation (when --frames chose
// them) and, for VorlaneOp, the deformers the animation scales in `poses`, the run's frames.
std::vector<std::string> BeforeFramesWarnings(const Arguments& args, const SkinBinding& binding,
                                              const Animation& animation, const RunPoses& poses);

// Those, printed.
void WarnBeforeFrames(const Arguments& args, const SkinBinding& binding, const Animation& animation,
                      const RunPoses& poses, std::ostream& err);

// Prints "vorlane: warning: TEXT" on `err` unless `text` is empty.
void Warn(std::ostream& err, const std::string& text);

// Refuses (ToolError) a --fps whose frame times a glb cannot hold, saying why.
void RefuseGlbKeyTimes(int frameCount, double fps);

class StagedOutput;
// One warning per staging folder of a dead run that `output` removed.
void WarnRemovedLeftovers(const StagedOutput& output, std::ostream& err);

// A run's warnings: each printed as it comes (Warn), and all kept to be shown on the page.
class PageWarnings {
public:
    explicit PageWarnings(std::ostream& err) : m_err(err) {}
    void operator()(const std::string& text);  // an empty text is no warning
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    std::ostream& m_err;
    std::vector<std::string> m_texts;
};

}  // namespace vorlane
