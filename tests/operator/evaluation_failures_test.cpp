// What the evaluation does with missing inputs, unusable deformers and inconsistent data.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "operator_fixture.h"

namespace {

// The inputs take ports 0 to 10. Another number of bones moves the output: n pairs put it at 7 + 2
// · n.
constexpr int kOutputPort = 11;  // after the 7 + 2 · 2 inputs of the two-bone envelope

XSI::CRefArray Refs(std::initializer_list<XSI::CRef> items) {
    XSI::CRefArray refs;
    for (const XSI::CRef& r : items) refs.Add(r);
    return refs;
}

// An empty vector counts as a failure, so that a mesh which gave no points cannot pass for one
// with finite coordinates.
bool AllFinite(const std::vector<XSI::MATH::CVector3>& points) {
    for (const auto& p : points)
        if (!std::isfinite(p.GetX()) || !std::isfinite(p.GetY()) || !std::isfinite(p.GetZ())) return false;
    return !points.empty();
}

// Breaks one thing per case before the first update, so that the binding and the evaluation both
// meet it. The connection checks are made by both and log twice; the other checks log once.
// Status, number of messages, text and untouched points are judged together, as a right message
// alone would not show that the mesh was left alone.
TEST_F(OperatorTest, EachFailedCheckLogsItsMessageAndLeavesTheOutputAlone) {
    struct Case {
        const char* what;
        std::function<void(OperatorTest&, const XSI::CRef& op)> breakIt;  // before the first update
        const char* message;
        int timesLogged;  // the binding makes the two connection checks too
        XSI::CStatus status;
    };
    const Case cases[] = {
        {"input primitive disconnected", [](OperatorTest& t, const XSI::CRef& op) { t.host.DisconnectPort(op, 0); },
         "rkDualQuaternionOperator: Input primitive is not properly connected. Exiting!", 2,
         XSI::CStatus::InvalidArgument},
        {"geometry missing", [](OperatorTest& t, const XSI::CRef&) { t.host.SetGeometryMissing(t.rig.mesh, true); },
         "rkDualQuaternionOperator: Input primitive is not properly connected. Exiting!", 2,
         XSI::CStatus::InvalidArgument},
        {"output primitive disconnected",
         [](OperatorTest& t, const XSI::CRef& op) { t.host.DisconnectPort(op, kOutputPort); },
         "rkDualQuaternionOperator: Output primitive is not properly connected. Exiting!", 2,
         XSI::CStatus::InvalidArgument},
        {"mesh kinematic state disconnected", [](OperatorTest& t, const XSI::CRef& op) { t.host.DisconnectPort(op, 1); },
         "rkDualQuaternionOperator: Invalid mesh kine/staticKine", 1, XSI::CStatus::InvalidArgument},
        {"mesh static kinematic state disconnected",
         [](OperatorTest& t, const XSI::CRef& op) { t.host.DisconnectPort(op, 5); },
         "rkDualQuaternionOperator: Invalid mesh kine/staticKine", 1, XSI::CStatus::InvalidArgument},
        {"weight property disconnected", [](OperatorTest& t, const XSI::CRef& op) { t.host.DisconnectPort(op, 4); },
         "rkDualQuaternionOperator: Invalid m_weight_prop array", 1, XSI::CStatus::InvalidArgument},
        {"fewer weights than points times pairs",
         [](OperatorTest& t, const XSI::CRef&) {
             // One weight per point, 20 in all, where two pairs need 20 · 2 = 40. The length has
             // to be refused up front: with two values per point, the weights of point 10 would
             // start at index 20, already past the end.
             t.host.SetWeights(t.host.WeightPropertyOf(t.rig.envelope), std::vector<double>(20, 100.0), 1);
         },
         "rkDualQuaternionOperator: Weight array is shorter than the points need. Exiting!", 1,
         XSI::CStatus::InvalidArgument},
        {"position write refused",
         [](OperatorTest& t, const XSI::CRef&) { t.host.FailPositionWrites(t.rig.mesh, XSI::CStatus::AccessDenied); },
         "rkDualQuaternionOperator: Error outputting vertex positions", 1, XSI::CStatus::AccessDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand because gtest runs them once per test, not once per case. The first round
        // tears down what gtest set up, and what the last round sets up is left for gtest to tear
        // down, so the calls stay paired.
        TearDown();
        SetUp();
        const XSI::CRef op = ReplaceEnvelope();
        // Has to follow ReplaceEnvelope, which provides the operator whose ports some cases
        // disconnect.
        c.breakIt(*this, op);

        // A refused write comes back as AccessDenied, the host's own status handed through; the
        // other cases end in InvalidArgument.
        EXPECT_EQ(UpdateAt(op, testrig::kTwistFrame), c.status);
        const auto errors = Errors();
        ASSERT_EQ(static_cast<int>(errors.size()), c.timesLogged);
        for (const auto& e : errors) EXPECT_EQ(e.text, c.message);
        EXPECT_EQ(errors.size(), host.Log().size());  // nothing at any other severity either
        // At kTwistFrame a working operator turns the far rings by 90°, so points equal to the
        // input show that nothing was written.
        EXPECT_TRUE(SamePositions(Positions(), host.BasePositions(rig.mesh)));
    }
}

// Four bones, each carrying one point by 100 % and each moved up by 1 at kTwistFrame.
class FourBoneTest : public OperatorTest {
public:
    // Builds its own scene in place of the base class's twist rig, so it has to start the scene
    // and register the callbacks itself. It sets the model, mesh, primitive and envelope of rig
    // but not bone1 and bone2: tests of this class must use the bones member.
    void SetUp() override {
        host.NewScene();
        host.RegisterOperatorCallbacks("VorlaneOp", VorlaneOpCallbacks());
        rig.model = host.AddX3DObject("Rig", XSI::CRef(), XSI::MATH::CTransformation(), XSI::MATH::CTransformation());
        XSI::CRefArray bones;
        std::vector<XSI::MATH::CVector3> points;
        std::vector<double> weights;
        for (int k = 0; k < 4; ++k) {
            // Bone k rests on its own point at (k, 0, 0) and stands at (k, 1, 0) at kTwistFrame.
            // From rest to raised is a plain shift by (0, 1, 0), so a point that followed its bone
            // ends at y = 1 and one that did not stays at y = 0.
            const XSI::MATH::CTransformation rest = testrig::Placed(k, 0.0);
            const XSI::CRef bone = host.AddX3DObject("bone" + std::to_string(k), rig.model, rest, rest);
            XSI::MATH::CTransformation raised = rest;
            raised.SetTranslation(XSI::MATH::CVector3(k, 1.0, 0.0));
            host.SetGlobalKeys(bone, {{testrig::kRestFrame, rest}, {testrig::kTwistFrame, raised}});
            bones.Add(bone);
            points.emplace_back(k, 0.0, 0.0);
            // Weights run point by point, with one value per deformer in the order of the bones:
            // point 2 gets 0, 0, 100, 0. No two points share a bone, so the loss of one bone shows
            // at one known point.
            for (int j = 0; j < 4; ++j) weights.push_back(j == k ? 100.0 : 0.0);
        }
        this->bones = bones;
        rig.mesh = host.AddPolygonMesh("points", rig.model, XSI::MATH::CTransformation(), XSI::MATH::CTransformation(), points,
                                       simhost::MeshTopology());
        rig.primitive = host.PrimitiveOf(rig.mesh);
        rig.envelope = host.AddEnvelope(rig.mesh, bones, weights);
    }
    XSI::CRefArray bones;
};

// The bone is broken after a good update, so the map and the array are already bound for four
// deformers and the evaluation alone meets the loss. It logs the deformer's index, still returns
// OK and lets the other three bones move their points.
TEST_F(FourBoneTest, UnusableDeformerIsLoggedAndStaysAtRest) {
    const struct {
        const char* what;
        std::function<void(FourBoneTest&)> breakIt;
    } cases[] = {
        {"deleted", [](FourBoneTest& t) { t.host.DeleteObject(t.bones[3]); }},
        {"without kinematics", [](FourBoneTest& t) { t.host.SetKinematicsMissing(t.bones[3], true); }},
        // With the reference pose gone, reading it anyway would carry the point by the bone's
        // whole global transform.
        {"without reference pose", [](FourBoneTest& t) { t.host.SetStaticKinematicsMissing(t.bones[3], true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const XSI::CRef op = ReplaceEnvelope();
        ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
        c.breakIt(*this);
        host.ClearLog();

        EXPECT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_EQ(Errors()[0].text, "rkDualQuaternionOperator: Invalid deformer 3");
        const auto p = Positions();
        ASSERT_EQ(p.size(), 4u);
        for (int k = 0; k < 3; ++k) ExpectNear(XSI::MATH::CVector3(k, 1.0, 0.0), p[k]);
        ExpectNear(XSI::MATH::CVector3(3.0, 0.0, 0.0), p[3]);
    }
}

// The binding took in four deformers and is not repeated, while the evaluation meets the list as
// it is now, with two. Entries 2 and 3 have no object behind them and are treated like a lost
// bone: logged once each, with their points left at rest.
TEST_F(FourBoneTest, ShrunkDeformerListStandsInAtRestForTheMissingEntries) {
    const XSI::CRef op = ReplaceEnvelope();
    ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    host.SetDeformers(host.WeightPropertyOf(rig.envelope), Refs({bones[0], bones[1]}));
    host.ClearLog();

    EXPECT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    EXPECT_EQ(CountLogged("rkDualQuaternionOperator: Invalid deformer 2"), 1);
    EXPECT_EQ(CountLogged("rkDualQuaternionOperator: Invalid deformer 3"), 1);
    EXPECT_EQ(Errors().size(), 2u);
    const auto p = Positions();
    ASSERT_EQ(p.size(), 4u);
    ExpectNear(XSI::MATH::CVector3(0.0, 1.0, 0.0), p[0]);
    ExpectNear(XSI::MATH::CVector3(1.0, 1.0, 0.0), p[1]);
    ExpectNear(XSI::MATH::CVector3(2.0, 0.0, 0.0), p[2]);
    ExpectNear(XSI::MATH::CVector3(3.0, 0.0, 0.0), p[3]);
}

TEST_F(OperatorTest, DeformerWithoutMapEntryWeighsNothing) {
    // A third listed deformer that no port pair names, moved far away: it must not pull.
    const XSI::CRef stray = host.AddX3DObject("stray", rig.model, XSI::MATH::CTransformation(), testrig::Placed(50.0, 1.0));
    host.SetDeformers(host.WeightPropertyOf(rig.envelope), Refs({rig.bone1, rig.bone2, stray}));
    const XSI::CRef op = ReplaceEnvelope();

    ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    // This count follows the deformer list and becomes 3, but motion comes in through the port
    // pairs, and the map holds just the two that were matched.
    EXPECT_EQ(RecordOf(op)->m_num_deformers, 3);
    EXPECT_EQ(RecordOf(op)->m_deformer_map.GetCount(), 2);
    const auto p = Positions();
    const XSI::MATH::CVector3 mid = p[testrig::kBlendRing * testrig::kPointsPerRing];  // (2, 1, 0) at rest
    // Half of bone1's 0° and half of bone2's 90° make 45° on the circle of radius 1, the same as
    // without the stray. A pull from a deformer 50 units away would show in x, which must remain
    // 2.
    EXPECT_NEAR(testrig::RadiusAboutX(mid), 1.0, 1e-9);
    EXPECT_NEAR(testrig::AngleAboutX(mid), testrig::kPi / 4.0, 1e-6);
    EXPECT_NEAR(mid.GetX(), 2.0, 1e-9);
}

// Two different ways to a blend without a usable result. With no weight at all the sum is zero and
// has no length to divide by. With a NaN place even a weight of 0 does not help, as 0 · NaN is
// NaN, so points that hang on bone1 alone are affected too.
TEST_F(OperatorTest, NoNonFiniteCoordinateReachesTheMesh) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::function<void(OperatorTest&)> arrange;
    } cases[] = {
        {"every weight zero",
         [](OperatorTest& t) {
             t.host.SetWeights(t.host.WeightPropertyOf(t.rig.envelope), std::vector<double>(40, 0.0), 2);
         }},
        {"a deformer at a non-finite place",
         [nan](OperatorTest& t) {
             XSI::MATH::CTransformation lost;
             lost.SetTranslation(XSI::MATH::CVector3(nan, 0.0, 0.0));
             // One key is enough: its transform also applies at kTwistFrame, where the update
             // runs.
             t.host.SetGlobalKeys(t.rig.bone2, {{testrig::kRestFrame, lost}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.arrange(*this);
        const XSI::CRef op = ReplaceEnvelope();

        EXPECT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
        const auto p = Positions();
        EXPECT_TRUE(AllFinite(p));
        // A point whose blend has no finite answer is left where it rests.
        for (size_t i = 0; i < p.size(); ++i) ExpectNear(testrig::RestPoint(static_cast<int>(i)), p[i]);
    }
}

}  // namespace
