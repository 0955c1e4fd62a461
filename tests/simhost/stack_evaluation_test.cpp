// Evaluating an operator stack through custom operators that use the SDK as a plug-in does.
#include <limits>
#include "scene_fixture.h"

namespace simhost_test {
namespace {

// Moves every point by +1 in x, reading its input and writing its output through the SDK.
CStatus ShiftUpdate(CRef& contextRef) {
    OperatorContext context(contextRef);
    // The context's source is the operator being updated, and its input port 0 holds the primitive
    // that Add connected. What is read there is the result so far: with two of these operators,
    // the second reads a point that began at x = 0 as 1.
    Operator op(context.GetSource());
    Primitive input(op.GetInputValue(0));
    CVector3Array positions = input.GetGeometry().GetPoints().GetPositionArray();
    for (LONG i = 0; i < positions.GetCount(); ++i) positions[i].PutX(positions[i].GetX() + 1.0);
    Primitive output(context.GetOutputTarget());
    // The status of the write becomes the status of the whole update, so a refused write shows up
    // in LastUpdateStatus.
    return output.GetGeometry().GetPoints().PutPositionArray(positions);
}
// Succeeds without touching the context. As an update callback it leaves the output unwritten,
// which is what PassOp needs.
CStatus Ok(CRef&) { return CStatus::OK; }

// Records what a callback saw of its context, for the checks below.
struct Seen {
    double time = 0, sceneTime = 0;
    // The starting values are chosen to fail the checks if the update never runs: no user data, a
    // valid 3D object where an invalid one is expected, and two equal views where different ones
    // are expected.
    void* userData = nullptr;
    CStatus normalViewWrite;
    bool parent3DObjectValid = true;
    LONG inputView = -1, outputView = -1;
};
// Overwritten by each RecordingUpdate and not reset in between, so a check sees the latest
// evaluation and must come before the next one.
Seen g_seen;
// Only its address matters: RecordingInit stores it as user data, and the test expects the same
// pointer back.
int g_marker;

CStatus RecordingInit(CRef& contextRef) {
    return Context(contextRef).PutUserData(CValue(static_cast<void*>(&g_marker)));
}
CStatus RecordingUpdate(CRef& contextRef) {
    OperatorContext context(contextRef);
    Operator op(context.GetSource());
    g_seen.time = context.GetTime().GetTime();
    g_seen.sceneTime = CTime().GetTime();
    g_seen.userData = context.GetUserData();
    g_seen.inputView = simhost::ViewOf(static_cast<CRef>(op.GetInputValue(0)));
    g_seen.outputView = simhost::ViewOf(context.GetOutputTarget());
    // The same primitive seen through a plain reference is the last result: read only.
    CRef plain;
    plain.Set(SIObject(context.GetOutputTarget()).GetFullName());
    Geometry geometry = Primitive(plain).GetGeometry();
    g_seen.normalViewWrite = geometry.GetPoints().PutPositionArray(geometry.GetPoints().GetPositionArray());
    g_seen.parent3DObjectValid = op.GetParent3DObject().IsValid();
    return CStatus::OK;
}

// Each test starts with a unit square of four points and an empty stack, adds operators from the
// bottom up with Add, then evaluates. A test that needs another operator type registers its
// callbacks before it calls Add.
class StackEvaluation : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The second callback is the init and the third the update, as the RecordOp line shows.
        host.RegisterOperatorCallbacks("ShiftOp", {nullptr, Ok, ShiftUpdate, Ok});
        host.RegisterOperatorCallbacks("PassOp", {nullptr, Ok, Ok, Ok});
        host.RegisterOperatorCallbacks("RecordOp", {nullptr, RecordingInit, RecordingUpdate, Ok});
        mesh = AddMesh("mesh", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        prim = host.PrimitiveOf(mesh);
    }
    // Puts an operator on the mesh's primitive, which is both its only input and its output. Later
    // calls stack above earlier ones.
    CRef Add(const std::string& type, int region = 3) {
        CRefArray inputs;
        inputs.Add(prim);
        CRef op;
        // A fatal ASSERT cannot be used here, because it returns without a value and this function
        // must return a CRef. A failed add is reported and the test goes on.
        EXPECT_EQ(host.AddCustomOperator(type, prim, inputs, type, region, &op), CStatus::OK);
        return op;
    }
    CRef mesh, prim;
};

TEST_F(StackEvaluation, EachOperatorWorksOnTheResultBelowIt) {
    CRef first = Add("ShiftOp");
    Add("ShiftOp");
    Add("PassOp");  // writes nothing: its input goes through
    ASSERT_EQ(host.Evaluate(mesh, 1), CStatus::OK);
    std::vector<CVector3> p = host.Positions(mesh);
    ASSERT_EQ(p.size(), 4u);
    // Point 0 goes 0, 1, 2 through the two shifts and stays at 2 through PassOp. Point 2 starts at
    // x = 1 and ends at 3, with its y untouched.
    EXPECT_DOUBLE_EQ(p[0].GetX(), 2.0);
    EXPECT_DOUBLE_EQ(p[2].GetX(), 3.0);
    EXPECT_DOUBLE_EQ(p[2].GetY(), 1.0);
    EXPECT_EQ(host.UpdateCount(first), 1);
    EXPECT_EQ(host.LastUpdateStatus(first), CStatus::OK);

    // Every evaluation starts again from the base positions.
    ASSERT_EQ(host.Evaluate(mesh, 2), CStatus::OK);
    // Going on from the last result would give 4 here, the 2 from before plus two more shifts.
    EXPECT_DOUBLE_EQ(host.Positions(mesh)[0].GetX(), 2.0);
    EXPECT_DOUBLE_EQ(host.BasePositions(mesh)[0].GetX(), 0.0);
}

TEST_F(StackEvaluation, MutedOperatorsAndMarkersAreSkipped) {
    CRef muted = Add("ShiftOp");
    Add("ShiftOp");
    ASSERT_EQ(Operator(muted).PutMute(true), CStatus::OK);
    EXPECT_TRUE(Operator(muted).GetMute());
    host.Evaluate(mesh, 1);
    // Only the upper shift counts, so x is 1 and not 2. The count below shows that the muted
    // operator's update is not even called.
    EXPECT_DOUBLE_EQ(host.Positions(mesh)[0].GetX(), 1.0);
    EXPECT_EQ(host.UpdateCount(muted), 0);
}

TEST_F(StackEvaluation, CallbackSeesTimeUserDataAndEvaluationViews) {
    CRef op = Add("RecordOp");
    host.SetCurrentFrame(4);
    host.Evaluate(mesh, 7.5);
    EXPECT_DOUBLE_EQ(g_seen.time, 7.5);
    // The scene is at the evaluation's frame while it runs, and back at its own after.
    EXPECT_DOUBLE_EQ(g_seen.sceneTime, 7.5);
    EXPECT_DOUBLE_EQ(CTime().GetTime(), 4.0);
    EXPECT_DOUBLE_EQ(host.CurrentFrame(), 4.0);
    EXPECT_EQ(g_seen.userData, &g_marker);
    EXPECT_NE(g_seen.inputView, 0);
    EXPECT_NE(g_seen.outputView, 0);
    EXPECT_NE(g_seen.inputView, g_seen.outputView);
    EXPECT_EQ(g_seen.normalViewWrite, CStatus::AccessDenied);
    // As in the host, an operator's 3D object is not to be had inside its evaluation; outside it is the mesh.
    EXPECT_FALSE(g_seen.parent3DObjectValid);
    EXPECT_EQ(Operator(op).GetParent3DObject().GetRef(), mesh);

    // DBL_MAX stands for the current frame.
    host.Evaluate(mesh, std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(g_seen.time, 4.0);
    EXPECT_DOUBLE_EQ(g_seen.sceneTime, 4.0);

    // Outside an evaluation the context hands out plain references.
    OperatorContext context(host.MakeOperatorContext(op, 3));
    EXPECT_DOUBLE_EQ(context.GetTime().GetTime(), 3.0);
    EXPECT_EQ(context.GetOutputTarget(), prim);
    EXPECT_EQ(simhost::ViewOf(context.GetOutputTarget()), 0);
    EXPECT_EQ(Primitive(context.GetOutputTarget()).GetGeometry().GetPoints().PutPositionArray(CVector3Array(4)),
              CStatus::AccessDenied);
}

// Writes whatever g_write holds to the output, keeping the status it got.
CVector3Array g_write;

// Copies a point list into the SDK's array in the same order. The array is sized and indexed by
// LONG, hence the casts from size_t.
CVector3Array ArrayOf(const std::vector<CVector3>& points) {
    CVector3Array a(static_cast<LONG>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) a[static_cast<LONG>(i)] = points[i];
    return a;
}
// Kept apart from the host's own record, so the test can check both what the write returned and
// what the host stored for the update.
CStatus g_writeStatus;
CStatus WriteUpdate(CRef& contextRef) {
    OperatorContext context(contextRef);
    g_writeStatus = Primitive(context.GetOutputTarget()).GetGeometry().GetPoints().PutPositionArray(g_write);
    return g_writeStatus;
}

// Each bad case has one fault against the four-point mesh: 3 points, 5 points, or a single
// component that is not finite. The whole array must be refused, so point 1 keeps its base x of 1
// and does not become 5.
TEST_F(StackEvaluation, PositionWritesNeedOneFinitePositionPerPoint) {
    host.RegisterOperatorCallbacks("WriteOp", {nullptr, Ok, WriteUpdate, Ok});
    CRef op = Add("WriteOp");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<CVector3> points;
    } cases[] = {
        {"too few", {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}},
        {"too many", {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}},
        {"NaN", {{5, 5, 5}, {5, nan, 5}, {5, 5, 5}, {5, 5, 5}}},
        {"infinite", {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, -inf}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be filled before Evaluate, since WriteUpdate reads it during the evaluation.
        g_write = ArrayOf(c.points);
        host.Evaluate(mesh, 1);
        EXPECT_EQ(g_writeStatus, CStatus::InvalidArgument);
        EXPECT_EQ(host.LastUpdateStatus(op), CStatus::InvalidArgument);
        EXPECT_DOUBLE_EQ(host.Positions(mesh)[1].GetX(), 1.0);  // nothing written
    }
    // The same operator succeeds after four failures, so a refused write leaves nothing behind
    // that blocks the next one.
    g_write = ArrayOf({{5, 5, 5}, {6, 5, 5}, {7, 5, 5}, {8, 5, 5}});
    EXPECT_EQ(host.Evaluate(mesh, 1), CStatus::OK);
    EXPECT_DOUBLE_EQ(host.Positions(mesh)[3].GetX(), 8.0);
}

TEST_F(StackEvaluation, ParameterChangeMakesThePrimitiveDue) {
    CRef op = Add("ShiftOp");
    // The baseline: nothing is due after the operator is added, so the 1 further down comes from
    // the parameter writes.
    EXPECT_EQ(host.EvaluateDirty(), 0);
    Parameter subdloop = Primitive(prim).GetParameters().GetItem(CString("subdloop"));
    ASSERT_TRUE(subdloop.IsValid());
    CValue v = subdloop.GetValue();
    EXPECT_EQ(v.m_t, CValue::siInt4);  // a LONG stays a LONG
    // The value is flipped and then put back. The primitive is still due although the net change
    // is nothing, and the two writes lead to one update, not two.
    subdloop.PutValue(CValue(!static_cast<bool>(v)));
    subdloop.PutValue(v);
    EXPECT_EQ(subdloop.GetValue(), v);
    EXPECT_EQ(host.EvaluateDirty(), 1);
    EXPECT_EQ(host.UpdateCount(op), 1);
    EXPECT_EQ(host.EvaluateDirty(), 0);
}

// An int is not a std::exception, so a host that caught only that type would let this one escape.
CStatus ThrowingUpdate(CRef&) { throw 42; }

// The thrower sits at the bottom and its failure becomes the status of the whole evaluation.
// ShiftOp above it still runs on the unshifted points and moves point 0 from 0 to 1.
TEST_F(StackEvaluation, ThrowingCallbackFailsItsUpdateOnly) {
    host.RegisterOperatorCallbacks("ThrowOp", {nullptr, Ok, ThrowingUpdate, Ok});
    CRef thrower = Add("ThrowOp");
    Add("ShiftOp");
    EXPECT_EQ(host.Evaluate(mesh, 1), CStatus::Unexpected);
    EXPECT_EQ(host.LastUpdateStatus(thrower), CStatus::Unexpected);
    EXPECT_TRUE(LogHas("exception", siErrorMsg));
    EXPECT_DOUBLE_EQ(host.Positions(mesh)[0].GetX(), 1.0);  // the operator above still ran
}

}  // namespace
}  // namespace simhost_test
