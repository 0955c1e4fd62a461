// The host's envelope operator: port layout, weight property, and linear blend skinning on
// hand-computed cases.
#include <limits>
#include "scene_fixture.h"

namespace simhost_test {
namespace {

// Skins a one-point mesh to two bones on the simulated host and compares the evaluated point with
// values worked out by hand. Skin builds the scene and stores the mesh and bones in the fixture;
// Result then evaluates at frame 1 and reads the point back, so Skin has to come first. Tests that
// need another frame or expect a failing status call the host themselves. The later tests look at
// the same envelope through its operator ports, its weight property and the Envelope view, and
// check that these agree on order and storage.
class EnvelopeOperator : public HostTest {
protected:
    // A one-point mesh skinned to two bones with the given weights (percent).
    CRef Skin(const CVector3& point, const CTransformation& global0, const CTransformation& global1,
              std::vector<double> weights, CTransformation meshStatic = {}, CTransformation meshGlobal = {}) {
        mesh = host.AddPolygonMesh("mesh", CRef(), meshStatic, meshGlobal, {point}, {});
        // The expected values take a bone's global transform as its whole motion, so they rest on
        // a reference pose that is the identity.
        bone0 = AddBone("bone0", global0);
        bone1 = AddBone("bone1", global1);
        CRefArray deformers;
        deformers.Add(bone0);
        deformers.Add(bone1);
        // Weights are laid out row by row, one row per point and one column per deformer, in the
        // order the bones were added above.
        return host.AddEnvelope(mesh, deformers, std::move(weights));
    }
    CVector3 Result() {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot stand in
        // a function that returns a value.
        EXPECT_EQ(host.Evaluate(mesh, 1), CStatus::OK);
        return host.Positions(mesh).at(0);
    }
    CRef mesh, bone0, bone1;
};

void ExpectPoint(const CVector3& p, double x, double y, double z) {
    EXPECT_NEAR(p.GetX(), x, 1e-12);
    EXPECT_NEAR(p.GetY(), y, 1e-12);
    EXPECT_NEAR(p.GetZ(), z, 1e-12);
}

TEST_F(EnvelopeOperator, HalfAndHalfTranslationMovesHalfway) {
    Skin({0, 1, 0}, Translation(0, 0, 0), Translation(2, 0, 0), {50, 50});
    // x = 0.5 · 0 + 0.5 · 2 = 1, while y is untouched.
    ExpectPoint(Result(), 1, 1, 0);
}

TEST_F(EnvelopeOperator, HalfAndHalfTwistShrinksTheRadius) {
    Skin({1, 0, 0}, CTransformation(), RotationZ(90), {50, 50});
    CVector3 p = Result();
    // The blend averages matrices, not angles: (1, 0) and (0, ±1) average to (0.5, ±0.5), whose
    // length is 0.707 = cos 45°. A blend of rotations would keep the radius at 1.
    EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), std::cos(kPi / 4), 1e-12);
    EXPECT_NEAR(p.GetX(), 0.5, 1e-12);
    // The absolute value leaves the sense of the rotation out of this test.
    EXPECT_NEAR(std::abs(p.GetY()), 0.5, 1e-12);
}

TEST_F(EnvelopeOperator, MeshPosesEnterAsStaticThenInverseGlobal) {
    // World point = local · S_mesh = (10,0,0); bone motion +1 in x; back through G_mesh = +20 in x.
    Skin({0, 0, 0}, Translation(1, 0, 0), Translation(1, 0, 0), {100, 0}, Translation(10, 0, 0),
         Translation(20, 0, 0));
    // 10 + 1 - 20 = -9. With the two mesh poses exchanged it would be 20 + 1 - 10 = 11.
    ExpectPoint(Result(), -9, 0, 0);
}

TEST_F(EnvelopeOperator, WeightsAreNormalisedAndUnusableWeightsCountAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Bones at +0 and +4 in x, S_mesh = +10, G_mesh = +20: x = 10 + blended motion - 20.
    struct Case {
        const char* what;
        std::vector<double> weights;
        // Only bone1 moves, by 4: equal weights give 10 + 2 - 20 = -8, bone1 alone 10 + 4 - 20 =
        // -6, no motion 10 - 20 = -10.
        double x;
    } cases[] = {
        {"weights summing to 50 are normalised", {25, 25}, -8},
        {"a NaN weight counts as 0", {nan, 100}, -6},
        {"an infinite weight counts as 0", {std::numeric_limits<double>::infinity(), 100}, -6},
        {"all zero gives the identity blend p · S_mesh · G_mesh⁻¹", {0, 0}, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Skin adds its objects under the same names each time, so each case starts from a new
        // scene.
        host.NewScene();
        Skin({0, 0, 0}, Translation(0, 0, 0), Translation(4, 0, 0), c.weights, Translation(10, 0, 0),
             Translation(20, 0, 0));
        ExpectPoint(Result(), c.x, 0, 0);
    }
}

TEST_F(EnvelopeOperator, DeformerKeysAreReadAtTheEvaluationFrame) {
    Skin({0, 0, 0}, CTransformation(), CTransformation(), {0, 100});
    host.SetGlobalKeys(bone1, {{10, Translation(0, 0, 0)}, {20, Translation(0, 4, 0)}});
    // Frame 15 lies halfway between the keys, so y goes from 0 to 2 of 4. Result would evaluate at
    // frame 1, before the first key, where y is still 0.
    host.Evaluate(mesh, 15);
    ExpectPoint(host.Positions(mesh)[0], 0, 2, 0);
}

TEST_F(EnvelopeOperator, ReadsItsInputsFromItsPorts) {
    CRef env = Skin({0, 1, 0}, Translation(0, 0, 0), Translation(2, 0, 0), {50, 50});
    // Deformer k has its reference pose at port 7 + 2k and its current state at 8 + 2k, so bone1's
    // current state is port 10.
    host.DisconnectPort(env, 8 + 2 * 1);  // bone1's current state: that column moves nothing
    ExpectPoint(Result(), 0, 1, 0);
    // Port 8 belongs to bone0 but now gets bone1's state, so both columns move by 2 and x = 0.5 ·
    // 2 + 0.5 · 2 = 2. An operator that went by its list of deformers would still give 1.
    host.ConnectPort(env, 8, KinematicState(X3DObject(bone1).GetKinematics().GetGlobal()));
    host.ConnectPort(env, 10, KinematicState(X3DObject(bone1).GetKinematics().GetGlobal()));
    ExpectPoint(Result(), 2, 1, 0);
    host.DisconnectPort(env, 4);  // no weights: the input passes through, the evaluation fails
    EXPECT_EQ(host.Evaluate(mesh, 1), CStatus::InvalidArgument);
    // The point is back at its input, not left at the (2, 1, 0) of the evaluation before.
    ExpectPoint(host.Positions(mesh)[0], 0, 1, 0);
}

// The envelope's own result goes through the same write as an operator's: one that is not
// finite is refused and the input passes through.
TEST_F(EnvelopeOperator, ResultThatIsNotFiniteIsNotWritten) {
    // S_mesh moves the point by 1e306 in x, which 1.79e308 cannot take.
    Skin({1.79e308, 2, 3}, CTransformation(), CTransformation(), {50, 50}, Translation(1e306, 0, 0));
    EXPECT_EQ(host.Evaluate(mesh, 1), CStatus::InvalidArgument);
    // Exact comparison: the input has to come through unchanged.
    EXPECT_EQ(host.Positions(mesh).at(0).GetX(), 1.79e308);
    host.NewScene();
    Skin({-1.79e308, 2, 3}, CTransformation(), CTransformation(), {50, 50}, Translation(1e306, 0, 0));
    // The same shift brings a negative x closer to zero, so the sum stays within the range of a
    // double.
    EXPECT_DOUBLE_EQ(Result().GetX(), -1.78e308);  // large, finite: written
}

TEST_F(EnvelopeOperator, PortLayoutAndViews) {
    CRef env = Skin({0, 1, 0}, CTransformation(), CTransformation(), {50, 50});
    Operator op(env);
    // Inputs 0 to 6 do not depend on the number of deformers, two more follow for each deformer,
    // and the output is last: 12 ports for two bones, with the output at 11.
    ASSERT_EQ(op.GetNumPortsInGroup(0), 8 + 2 * 2);
    EXPECT_EQ(op.GetNumPortGroups(), 1);
    EXPECT_EQ(op.GetNumInstancesInGroup(0), 1);
    auto target = [&](LONG i) { return SIObject(static_cast<CRef>(op.GetInputValue(i))); };
    EXPECT_EQ(target(0).GetRef(), host.PrimitiveOf(mesh));
    EXPECT_EQ(target(1).GetFullName(), CString("mesh.kine.global"));
    EXPECT_EQ(target(4).GetType(), CString("envweights"));
    EXPECT_EQ(target(4).GetFullName(), CString("mesh.polymsh.cls.EnvelopWeightCls.Envelope_Weights"));
    EXPECT_EQ(target(5).GetType(), CString("staticKinematicState"));
    EXPECT_EQ(target(7).GetRef(), StaticKinematicState(X3DObject(bone0).GetStaticKinematicState()).GetRef());
    EXPECT_EQ(target(10).GetFullName(), CString("bone1.kine.global"));
    for (LONG i = 0; i < 11; ++i) EXPECT_EQ(op.GetPortAt(i, 0, 0).GetPortType(), siPortInput) << i;
    EXPECT_EQ(op.GetPortAt(11, 0, 0).GetPortType(), siPortOutput);
    EXPECT_EQ(op.GetPortAt(2, 0, 0).GetTarget(), static_cast<CRef>(op.GetInputValue(2)));
    EXPECT_TRUE(op.GetInputValue(11).IsEmpty());  // the output is no input
    // There is only group 0, so a port asked for in group 1 gives an empty value.
    EXPECT_TRUE(op.GetInputValue(3, 1, 0).IsEmpty());
    EXPECT_FALSE(op.GetPortAt(12, 0, 0).IsValid());
    EXPECT_EQ(op.GetParent3DObject().GetRef(), mesh);
    EXPECT_EQ(SIObject(env).GetType(), CString("envelopop"));
    EXPECT_EQ(SIObject(env).GetName(), CString("Envelope"));
    EXPECT_TRUE(Envelope(env).IsValid());
    EXPECT_FALSE(Envelope(mesh).IsValid());
    EXPECT_EQ(Envelope(env).GetDeformers().GetCount(), 2);

    // The envelope sits at the top of the Animation region.
    CRefArray stack = host.Stack(host.PrimitiveOf(mesh));
    // The stack is listed from the bottom up; the envelope follows the three entries the primitive
    // has without it.
    ASSERT_EQ(stack.GetCount(), 4);
    EXPECT_EQ(stack[3], env);
}

TEST_F(EnvelopeOperator, WeightPropertySharesItsStorage) {
    CRef env = Skin({0, 1, 0}, CTransformation(), CTransformation(), {30, 70});
    EnvelopeWeight weights(static_cast<CRef>(Operator(env).GetInputValue(4)));
    ASSERT_TRUE(weights.IsValid());
    EXPECT_EQ(weights.GetRef(), host.WeightPropertyOf(env));
    CClusterPropertyElementArray elements = weights.GetElements();
    EXPECT_EQ(elements.GetCount(), 1);
    // One element per point, each as wide as the number of deformers.
    EXPECT_EQ(elements.GetValueSize(), 2);
    const CDoubleArray a = elements.GetArray(), b = elements.GetArray();
    ASSERT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a[1], 70.0);
    // Both arrays point at the same memory, so reading the weights costs no copy however large the
    // mesh is.
    EXPECT_EQ(a.GetArray(), b.GetArray());  // no copy
    CRefArray deformers = weights.GetDeformers();
    ASSERT_EQ(deformers.GetCount(), 2);
    EXPECT_EQ(deformers[0], bone0);
    EXPECT_EQ(deformers[1], bone1);
}

TEST_F(EnvelopeOperator, WeightsPerDeformerAndReplacedWeights) {
    // Two points: (30, 70) and (100, 0) percent.
    mesh = host.AddPolygonMesh("mesh", CRef(), {}, {}, {{0, 1, 0}, {0, 2, 0}}, {});
    bone0 = AddBone("bone0", CTransformation());
    bone1 = AddBone("bone1", Translation(1, 0, 0));
    CRefArray deformers;
    deformers.Add(bone0);
    deformers.Add(bone1);
    Envelope env(host.AddEnvelope(mesh, deformers, {30, 70, 100, 0}));
    // This picks one column out of the rows: bone1's values in {30, 70, 100, 0} are 70 and 0, one
    // per point.
    const CDoubleArray second = env.GetDeformerWeights(X3DObject(bone1), 1);
    ASSERT_EQ(second.GetCount(), 2);
    EXPECT_EQ(second[0], 70.0);
    EXPECT_EQ(second[1], 0.0);
    EXPECT_EQ(env.GetDeformerWeights(X3DObject(bone0), 1)[1], 100.0);
    EXPECT_EQ(env.GetDeformerWeights(X3DObject(mesh), 1).GetCount(), 0);  // not a deformer

    CClusterPropertyElementArray elements = env.GetWeights(1);
    ASSERT_EQ(elements.GetCount(), 2);
    CDoubleArray all;
    // Read as rows, this is (0, 100) for the first point and (50, 50) for the second.
    for (double w : {0.0, 100.0, 50.0, 50.0}) all.Add(w);
    EXPECT_EQ(elements.PutArray(CDoubleArray(3)), CStatus::InvalidArgument);  // not one value per point and deformer
    ASSERT_EQ(elements.PutArray(all), CStatus::OK);
    all[0] = 100.0;  // the property's values are its own
    // Still 0 after the caller's array changed, so PutArray took a copy, unlike GetArray, which
    // shares.
    EXPECT_EQ(env.GetDeformerWeights(X3DObject(bone0), 1)[0], 0.0);
    // The first point now follows bone1 alone, the second halfway.
    ASSERT_EQ(host.Evaluate(mesh, 1), CStatus::OK);
    ExpectPoint(host.Positions(mesh).at(0), 1, 1, 0);
    ExpectPoint(host.Positions(mesh).at(1), 0.5, 2, 0);
    // A default-constructed element array has no property behind it, so the write has to be
    // refused.
    EXPECT_NE(CClusterPropertyElementArray().PutArray(all), CStatus::OK);
}

}  // namespace
}  // namespace simhost_test
