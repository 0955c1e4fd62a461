// Binding of a VorlaneOp record to its ports: pair count, deformer map, deformer names, once only.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "operator/deformer_name.h"
#include "operator_fixture.h"

namespace {

using vorlane::rkDualQuaternionOperator;

// Ports of the global kinematic states of bone1 and bone2. Pair k has its kinematic state at port
// 8 + 2 · k, so the two bones sit at 8 and 10, past the seven fixed inputs 0 to 6.
constexpr int kBone1KinePort = 8;
constexpr int kBone2KinePort = 10;

// Copies the map into a std::vector so that a case can compare it whole, order and length
// included, and a failure prints both sides. An unbound record gives an empty vector.
std::vector<LONG> MapOf(const rkDualQuaternionOperator& record) {
    std::vector<LONG> map;
    for (LONG i = 0; i < record.m_deformer_map.GetCount(); ++i) map.push_back(record.m_deformer_map[i]);
    return map;
}

// A kinematics port takes the object's global kinematic state, not the object itself. The full
// name of that state ends in .kine.global, the two components that are dropped to get back to the
// deformer's name.
XSI::CRef GlobalKineOf(const XSI::CRef& object) {
    return XSI::X3DObject(object).GetKinematics().GetGlobal().GetRef();
}

XSI::CRefArray Refs(std::initializer_list<XSI::CRef> items) {
    XSI::CRefArray refs;
    for (const XSI::CRef& r : items) refs.Add(r);
    return refs;
}

TEST(DeformerName, DropsTheLastTwoComponents) {
    const struct {
        const char* kine;
        const char* deformer;
    } cases[] = {
        {"A.B.C.D", "A.B"},
        {"Model.arm.bone1.kine.global", "Model.arm.bone1"},
        {"A.B.C", "A"},
        {"A.B", ""},
        {"A", ""},
        {"", ""},
        {"A..kine.global", "A."},  // empty components are kept as the split gives them
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(vorlane::DeformerNameOfKinematicState(c.kine).GetAsciiString(), c.deformer) << c.kine;
    }
}

// bone1 stands at 0 and at 2, and the search must give 0. A match needs the whole name in the same
// case: the parent's name alone or another case gives -1, as does an empty list.
TEST_F(OperatorTest, FindByFullNameIsExactAndTakesTheFirstMatch) {
    const XSI::CRefArray objects = Refs({rig.bone1, rig.bone2, rig.bone1});
    EXPECT_EQ(rkDualQuaternionOperator::FindByFullName(objects, "Model.bone1"), 0);
    EXPECT_EQ(rkDualQuaternionOperator::FindByFullName(objects, "Model.bone2"), 1);
    EXPECT_EQ(rkDualQuaternionOperator::FindByFullName(objects, "model.bone1"), -1);
    EXPECT_EQ(rkDualQuaternionOperator::FindByFullName(objects, "Model"), -1);
    EXPECT_EQ(rkDualQuaternionOperator::FindByFullName(XSI::CRefArray(), "Model.bone1"), -1);
}

// The expected counts follow (ports - 8) / 2 in int arithmetic, the eight being the seven fixed
// inputs and the output. 12 ports give 2 and 9 give 0, since half a pair does not count. 7 also
// give 0, because the division truncates toward zero, while 6 give -1, which must still lead to an
// empty map.
TEST_F(OperatorTest, PairCountFollowsThePortsInGroupZero) {
    const struct {
        int ports;
        int pairs;
        std::vector<LONG> map;
    } cases[] = {
        {6, -1, {}}, {7, 0, {}}, {8, 0, {}}, {9, 0, {}}, {10, 1, {0}}, {12, 2, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ports);
        // The output shares group 0 with the inputs, so one input fewer than the wanted port count
        // is connected; the assertion below guards that reckoning.
        const XSI::CRef op = AddVorlaneOp(FirstInputs(c.ports - 1));
        ASSERT_EQ(XSI::Operator(op).GetNumPortsInGroup(0), c.ports);
        UpdateAt(op, testrig::kTwistFrame);
        const rkDualQuaternionOperator& record = *RecordOf(op);
        EXPECT_TRUE(record.m_initialized);
        EXPECT_EQ(record.m_num_port_deformers, c.pairs);
        EXPECT_EQ(MapOf(record), c.map);
        // Counted from the deformer list of the weight property and not from the ports, so it
        // stays 2 even in rows without a pair. The weight property is at port 4, which the
        // six-port row still has.
        EXPECT_EQ(record.m_num_deformers, 2);
        EXPECT_NE(record.m_dual_quats, nullptr);
    }
}

// The map goes through the port pairs in order and stores the index of a pair whose deformer name
// is in the list, not the position in that list. With bone2 alone listed, pair 0 drops out and the
// map is {1}, though bone2 is at list position 0.
TEST_F(OperatorTest, DeformerMapListsThePairsFoundInTheDeformerList) {
    struct Case {
        const char* what;
        std::function<void(OperatorTest&, const XSI::CRef& op)> arrange;
        std::vector<LONG> map;
        int deformers;
    };
    const Case cases[] = {
        {"both deformers listed", [](OperatorTest&, const XSI::CRef&) {}, {0, 1}, 2},
        {"a missing first deformer moves the second pair up",
         [](OperatorTest& t, const XSI::CRef&) {
             t.host.SetDeformers(t.host.WeightPropertyOf(t.rig.envelope), Refs({t.rig.bone2}));
         },
         {1}, 1},
        {"names that differ in case do not match",
         [](OperatorTest& t, const XSI::CRef&) {
             const XSI::CRef upper = t.host.AddX3DObject("BONE1", t.rig.model, XSI::MATH::CTransformation(), XSI::MATH::CTransformation());
             t.host.SetDeformers(t.host.WeightPropertyOf(t.rig.envelope), Refs({upper, t.rig.bone2}));
         },
         {1}, 2},
        {"two pairs of one deformer both enter",
         [](OperatorTest& t, const XSI::CRef& op) {
             // Both pairs now name Model.bone1, so the map ends up longer than the deformer list:
             // two entries for one deformer.
             t.host.ConnectPort(op, kBone2KinePort, GlobalKineOf(t.rig.bone1));
             t.host.SetDeformers(t.host.WeightPropertyOf(t.rig.envelope), Refs({t.rig.bone1}));
         },
         {0, 1}, 1},
        {"a three-component kinematic state names a root object",
         [](OperatorTest& t, const XSI::CRef& op) {
             // Model.kine.global loses its last two components and leaves Model, a name without a
             // dot, which must still be found in the list.
             t.host.ConnectPort(op, kBone1KinePort, GlobalKineOf(t.rig.model));
             t.host.SetDeformers(t.host.WeightPropertyOf(t.rig.envelope), Refs({t.rig.model, t.rig.bone2}));
         },
         {0, 1}, 2},
        {"no deformer listed",
         [](OperatorTest& t, const XSI::CRef&) {
             t.host.SetDeformers(t.host.WeightPropertyOf(t.rig.envelope), XSI::CRefArray());
         },
         {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene per case, since a record binds once and the changes of an earlier case
        // would remain. arrange then runs between adding the operator and its first update, the
        // last moment at which a change can still reach the binding.
        TearDown();
        SetUp();
        const XSI::CRef op = ReplaceEnvelope();
        c.arrange(*this, op);
        UpdateAt(op, testrig::kTwistFrame);
        const rkDualQuaternionOperator& record = *RecordOf(op);
        EXPECT_EQ(MapOf(record), c.map);
        EXPECT_EQ(record.m_num_deformers, c.deformers);
        EXPECT_EQ(record.m_num_port_deformers, 2);
        EXPECT_NE(record.m_dual_quats, nullptr);  // an empty list still gets its (empty) array
    }
}

TEST_F(OperatorTest, BindsOnceOnTheFirstUpdate) {
    const XSI::CRef op = ReplaceEnvelope();
    ASSERT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::OK);
    // Both changes would show if the binding ran again: the map would become {1} and the deformer
    // count 1.
    host.SetDeformers(host.WeightPropertyOf(rig.envelope), Refs({rig.bone2}));
    host.DisconnectPort(op, 1);  // a binding run again would lose the mesh kinematics

    UpdateAt(op, testrig::kTwistFrame);
    const rkDualQuaternionOperator& record = *RecordOf(op);
    EXPECT_EQ(MapOf(record), (std::vector<LONG>{0, 1}));
    EXPECT_EQ(record.m_num_deformers, 2);
    EXPECT_TRUE(record.m_mesh_kine.IsValid());
}

// A binding that stops at the missing input still sets m_initialized, so later updates go straight
// to the evaluation with both counts at 0 and no array. Connecting the port again does not bring
// the instance back.
TEST_F(OperatorTest, FailedBindingIsNotRetried) {
    const XSI::CRef op = ReplaceEnvelope();
    host.DisconnectPort(op, 0);
    EXPECT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::InvalidArgument);
    // The binding and then the evaluation report the input; the output is never looked at.
    EXPECT_EQ(CountLogged("rkDualQuaternionOperator: Input primitive is not properly connected. Exiting!"), 2);
    EXPECT_EQ(CountLogged("rkDualQuaternionOperator: Output primitive is not properly connected. Exiting!"), 0);
    const rkDualQuaternionOperator& record = *RecordOf(op);
    EXPECT_TRUE(record.m_initialized);
    EXPECT_EQ(record.m_num_port_deformers, 0);
    EXPECT_EQ(record.m_num_deformers, 0);
    EXPECT_EQ(record.m_dual_quats, nullptr);
    EXPECT_EQ(record.m_deformer_map.GetCount(), 0);

    // Connected again later: still unbound, so the evaluation stops at the mesh kinematics.
    host.ClearLog();
    host.ConnectPort(op, 0, rig.primitive);
    EXPECT_EQ(UpdateAt(op, testrig::kTwistFrame), XSI::CStatus::InvalidArgument);
    // One error this time, not two: the binding no longer runs, and the evaluation finds its input
    // again but not the mesh kinematics, which a completed binding would have stored.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].text, "rkDualQuaternionOperator: Invalid mesh kine/staticKine");
    EXPECT_TRUE(SamePositions(Positions(), host.BasePositions(rig.mesh)));
}

}  // namespace
