// Fault injection: each injected fault makes the SDK call that a plug-in checks fail.
#include "scene_fixture.h"

namespace simhost_test {
namespace {

// Records whether the operator found its geometries and what its write returned.
struct Observed {
    bool input = false, output = false;
    // Holds the status of PutPositionArray, which the tests compare with the status the host
    // reports.
    CStatus write;
} g_observed;

CStatus Ok(CRef&) { return CStatus::OK; }
// Copies the positions from input port 0 to the output target and records each step in g_observed.
// It does not stop at an invalid geometry, so the write is attempted even then and its failing
// status is recorded. Returning that status passes it on to the host, where LastUpdateStatus reads
// it.
CStatus ObservingUpdate(CRef& contextRef) {
    OperatorContext context(contextRef);
    Geometry in = Primitive(Operator(context.GetSource()).GetInputValue(0)).GetGeometry();
    Geometry out = Primitive(context.GetOutputTarget()).GetGeometry();
    g_observed.input = in.IsValid();
    g_observed.output = out.IsValid();
    g_observed.write = out.GetPoints().PutPositionArray(in.GetPoints().GetPositionArray());
    return g_observed.write;
}

class Faults : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The third callback is the update and the fourth runs when the operator ends, as
        // CountingTerm shows below.
        host.RegisterOperatorCallbacks("ObserveOp", {nullptr, Ok, ObservingUpdate, Ok});
        mesh = AddMesh("mesh", {{0, 0, 0}});
        prim = host.PrimitiveOf(mesh);
        CRefArray inputs;
        inputs.Add(prim);
        // The mesh's primitive is both the output and the only input, which makes port 0 the input
        // and port 1 the output.
        host.AddCustomOperator("ObserveOp", prim, inputs, "observe", 3, &op);
    }
    void Run() {
        // Clears the record so that results of an earlier run cannot satisfy the next checks.
        g_observed = Observed();
        host.Evaluate(mesh, 1);
    }
    CRef mesh, prim, op;
};

TEST_F(Faults, DisconnectedPortsGiveNoGeometry) {
    Run();
    EXPECT_TRUE(g_observed.input);
    EXPECT_TRUE(g_observed.output);
    EXPECT_EQ(g_observed.write, CStatus::OK);
    host.DisconnectPort(op, 0);
    Run();
    EXPECT_FALSE(g_observed.input);
    EXPECT_TRUE(g_observed.output);
    // The input is restored before the output is cut, so each run sees a single fault.
    host.ConnectPort(op, 0, prim);
    host.DisconnectPort(op, 1);  // the output port
    Run();
    EXPECT_TRUE(g_observed.input);
    EXPECT_FALSE(g_observed.output);
    EXPECT_NE(g_observed.write, CStatus::OK);
}

TEST_F(Faults, MissingGeometryAndFailingWrites) {
    // Input and output are the same primitive, so one missing geometry makes both checks false.
    host.SetGeometryMissing(mesh, true);
    Run();
    EXPECT_FALSE(g_observed.input);
    EXPECT_FALSE(g_observed.output);
    host.SetGeometryMissing(mesh, false);
    host.FailPositionWrites(mesh, CStatus::OutOfMemory);
    Run();
    EXPECT_EQ(g_observed.write, CStatus::OutOfMemory);
    EXPECT_EQ(host.LastUpdateStatus(op), CStatus::OutOfMemory);
    // Setting the status to OK ends the injected failure, and the next write succeeds.
    host.FailPositionWrites(mesh, CStatus::OK);
    Run();
    EXPECT_EQ(g_observed.write, CStatus::OK);
}

TEST_F(Faults, WeightPropertyDataCanBeReplaced) {
    CRef a = AddBone("a", CTransformation()), b = AddBone("b", CTransformation());
    CRefArray deformers;
    deformers.Add(a);
    CRef env = host.AddEnvelope(mesh, deformers, {100});
    EnvelopeWeight weights(host.WeightPropertyOf(env));
    CRefArray swapped;
    swapped.Add(b);
    swapped.Add(a);
    host.SetDeformers(weights, swapped);
    ASSERT_EQ(weights.GetDeformers().GetCount(), 2);
    EXPECT_EQ(weights.GetDeformers()[0], b);
    // Six values in rows of 3 make 2 elements, although the mesh has 1 point and the list 2
    // deformers: the sizes are not matched against each other. Index 5 is the last value of the
    // second row, 60.
    host.SetWeights(weights, {10, 20, 30, 40, 50, 60}, 3);
    EXPECT_EQ(weights.GetElements().GetCount(), 2);
    EXPECT_EQ(weights.GetElements().GetValueSize(), 3);
    EXPECT_EQ(weights.GetElements().GetArray().GetArray()[5], 60.0);
    host.DeleteObject(b);
    // A deleted deformer keeps its place in the list as an invalid reference, so a stays at index
    // 1 and the weight columns do not shift.
    EXPECT_FALSE(weights.GetDeformers()[0].IsValid());
    EXPECT_TRUE(weights.GetDeformers()[1].IsValid());
}

// Callbacks receive only a CRef, so the count lives outside the fixture and has to be reset by the
// test that uses it.
int g_terms = 0;
CStatus CountingTerm(CRef&) {
    ++g_terms;
    return CStatus::OK;
}

TEST_F(Faults, DeletingAMeshEndsItsOperators) {
    host.RegisterOperatorCallbacks("TermOp", {nullptr, Ok, Ok, CountingTerm});
    CRef counted;
    host.AddCustomOperator("TermOp", prim, CRefArray(), "t", 3, &counted);
    g_terms = 0;
    host.DeleteObject(mesh);
    // The ending callback must run exactly once. References held to the deleted operators then
    // turn invalid, and calls on the deleted mesh return an error or an empty list.
    EXPECT_EQ(g_terms, 1);
    EXPECT_FALSE(op.IsValid());
    EXPECT_FALSE(counted.IsValid());
    EXPECT_EQ(host.Evaluate(mesh, 1), CStatus::InvalidArgument);
    EXPECT_TRUE(host.Positions(mesh).empty());
}

}  // namespace
}  // namespace simhost_test
