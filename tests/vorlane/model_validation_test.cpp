// A model from the importer is refused, with the part at fault named, before anything is built
// from it: indices that point outside it, transforms and keys that are not usable.
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include "rig/model_validation.h"
#include "tool_error.h"

using vorlane::Mat4;
using vorlane::Model;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Nodes 0 "root", 1 "arm" (child of root); one triangle on bone "arm"; one animation keying
// all three parts of the arm.
Model SmallModel() {
    // Returned by value, so a test can damage its own copy without touching the model that the
    // next case starts from.
    Model m;
    m.path = "small.gltf";
    // The second field is the parent's index, -1 for none. A parent has to stand before its child,
    // so "root" is 0 and "arm" names 0, a lower index than its own 1.
    m.nodes = {{"root", -1, Mat4{}}, {"arm", 0, vorlane::Translation(0, 1, 0)}};
    vorlane::Mesh mesh;
    mesh.name = "skin";
    mesh.node = 0;
    mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The counts must add up to the number of face indices, here 3 and 3. Cases below break this
    // both ways: counts of 3 and 1 need 4 indices, a count of 2 leaves one unused.
    mesh.faceCounts = {3};
    mesh.faceIndices = {0, 1, 2};
    // The offset undoes the arm's rest transform: rest moves by (0, 1, 0), this by (0, -1, 0).
    // With the root at identity the two cancel, so the bind pose leaves the points where they are.
    mesh.bones = {{"arm", 1, vorlane::Translation(0, -1, 0)}};
    // Point, bone, weight. The bone is a position in mesh.bones, so 0 means "arm" here although
    // its node is 1.
    mesh.influences = {{0, 0, 1.0}, {1, 0, 1.0}, {2, 0, 1.0}};
    m.meshes.push_back(mesh);
    vorlane::Animation anim;
    anim.name = "wave";
    // Two ticks at one tick per second, so the last position and rotation keys, at tick 2, fall
    // exactly on the end.
    anim.durationTicks = 2.0;
    anim.ticksPerSecond = 1.0;
    vorlane::Channel ch;
    ch.node = 1;
    ch.positions = {{0.0, {0, 1, 0}}, {2.0, {0, 2, 0}}};
    // Quaternions in the order w, x, y, z, and of unit length: four times 0.5 squared is 1. They
    // go from no rotation to a half turn about z. Key 1 has 0.5 in all four parts, so the expected
    // text "(0.5, 0.5, 0.5, inf)" shows that z alone was spoilt.
    ch.rotations = {{0.0, {1, 0, 0, 0}}, {1.0, {0.5, 0.5, 0.5, 0.5}}, {2.0, {0, 0, 0, 1}}};
    ch.scalings = {{0.0, {1, 1, 1}}};
    anim.channels.push_back(ch);
    m.animations.push_back(anim);
    return m;
}

// The baseline for the cases below: they blame a refusal on their one edit, which holds only while
// the unedited model passes.
TEST(ModelValidation, SoundModelPasses) { EXPECT_NO_THROW(vorlane::ValidateModel(SmallModel())); }

// A case makes one edit to a sound model and expects a ToolError whose text contains the given
// message. A new check in the validator needs a row here, with an edit that trips no other check
// first.
TEST(ModelValidation, EachFaultIsRefusedByName) {
    using Edit = std::function<void(Model&)>;
    // The message is a fragment of the full text. Rows that begin with "small.gltf:" also pin the
    // file name and the path down to the faulty part; the others leave out that beginning.
    const struct {
        const char* what;
        Edit edit;
        const char* message;
    } cases[] = {
        {"infinite rotation key", [](Model& m) { m.animations[0].channels[0].rotations[1].value.z = kInf; },
         "small.gltf: animation 'wave': node 'arm': rotation key 1 (at 1 ticks) is not finite: (w, x, y, z) = "
         "(0.5, 0.5, 0.5, inf)"},
        {"rotation key of length zero", [](Model& m) { m.animations[0].channels[0].rotations[2].value = {0, 0, 0, 0}; },
         "node 'arm': rotation key 2 (at 2 ticks) is of length zero"},
        {"NaN position key", [](Model& m) { m.animations[0].channels[0].positions[0].value.x = kNaN; },
         "node 'arm': position key 0 (at 0 ticks) is not finite: (nan, 1, 0)"},
        {"key time not finite", [](Model& m) { m.animations[0].channels[0].scalings[0].ticks = kInf; },
         "node 'arm': scaling key 0 has a time that is not finite: inf"},
        {"duration not finite", [](Model& m) { m.animations[0].durationTicks = kInf; },
         "animation 'wave': its duration is not usable: inf ticks"},
        {"rate zero", [](Model& m) { m.animations[0].ticksPerSecond = 0.0; },
         "animation 'wave': its rate is not usable: 0 ticks per second"},
        {"channel on a missing node", [](Model& m) { m.animations[0].channels[0].node = 2; },
         "a channel drives node 2, but the model has 2 nodes"},
        {"singular bind matrix", [](Model& m) { m.meshes[0].bones[0].offset.m[1][1] = 0.0; },
         "mesh 'skin': bone 'arm': its bind matrix cannot be inverted"},
        {"bind matrix not finite", [](Model& m) { m.meshes[0].bones[0].offset.m[3][0] = kNaN; },
         "mesh 'skin': bone 'arm': its bind matrix is not finite"},
        {"bind matrix whose inverse overflows",
         [](Model& m) {
             // The determinant is 1e-300, tiny but still a nonzero double, so this matrix is
             // neither singular nor non-finite and gets past both of those checks.
             for (int i = 0; i < 3; ++i) m.meshes[0].bones[0].offset.m[i][i] = 1e-100;  // inverse: 1e100
             // Translation sits in row 3. Inverting multiplies 1e300 by 1e100, and 1e400 is beyond
             // the largest double, about 1.8e308, so the inverse holds an infinity though its
             // source does not.
             m.meshes[0].bones[0].offset.m[3][0] = 1e300;  // its translation then 1e400
         },
         "bone 'arm': the inverse of its bind matrix is not finite"},
        {"bone on a missing node", [](Model& m) { m.meshes[0].bones[0].node = 7; },
         "bone 'arm': it names node 7, but the model has 2 nodes"},
        {"rest transform not finite", [](Model& m) { m.nodes[1].local.m[3][2] = kInf; },
         "small.gltf: node 'arm': its rest transform is not finite"},
        {"parent after the child", [](Model& m) { m.nodes[0].parent = 1; },
         "node 'root': its parent 1 does not come before it"},
        {"node its own parent", [](Model& m) { m.nodes[1].parent = 1; }, "node 'arm': its parent 1 does not come before it"},
        {"mesh on a missing node", [](Model& m) { m.meshes[0].node = 5; },
         "mesh 'skin': it is placed by node 5, but the model has 2 nodes"},
        {"face past the points", [](Model& m) { m.meshes[0].faceIndices[2] = 3; }, "a face uses point 3 of 3"},
        {"negative face index", [](Model& m) { m.meshes[0].faceIndices[0] = -1; }, "a face uses point -1 of 3"},
        {"face counts past the indices", [](Model& m) { m.meshes[0].faceCounts = {3, 1}; },
         "its faces need more point indices than it has"},
        {"negative face count", [](Model& m) { m.meshes[0].faceCounts = {-1}; },
         "its faces need more point indices than it has"},
        {"indices no face uses", [](Model& m) { m.meshes[0].faceCounts = {2}; }, "its faces leave point indices unused"},
    };
    for (const auto& c : cases) {
        Model m = SmallModel();
        c.edit(m);
        try {
            vorlane::ValidateModel(m);
            // Reached only when nothing was thrown. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const vorlane::ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// A bone that names no node is the skin binding's to report (or to put at rest).
TEST(ModelValidation, UnresolvedBoneIsLeftToTheBinding) {
    Model m = SmallModel();
    // -1 means "no node found" and must pass, while 7 in the table above is a wrong index and must
    // not. A range check on bone nodes has to keep the two apart.
    m.meshes[0].bones[0].node = -1;
    EXPECT_NO_THROW(vorlane::ValidateModel(m));
}

}  // namespace
