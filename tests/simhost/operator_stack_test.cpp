// The operator stack of a primitive: region markers, placement of new operators by region.
#include "scene_fixture.h"

namespace simhost_test {
namespace {

CStatus Ok(CRef&) { return CStatus::OK; }

class OperatorStack : public HostTest {
protected:
    // The primitive belongs to the current scene, so it can only be made after the base class has
    // started a new one.
    void SetUp() override {
        HostTest::SetUp();
        host.RegisterOperatorCallbacks("StackOp", {nullptr, Ok, Ok, Ok});
        mesh = AddMesh("mesh", {{0, 0, 0}});
        prim = host.PrimitiveOf(mesh);
    }
    // A refusal is reported as a failure but does not stop the test; the returned reference is
    // then whatever the host left in it.
    CRef Add(const std::string& name, int region) {
        CRef op;
        EXPECT_EQ(host.AddCustomOperator("StackOp", prim, CRefArray(), name, region, &op), CStatus::OK);
        return op;
    }
    // The names of the stack, bottom first, joined by "|".
    std::string Names() {
        std::string text;
        // Goes through the SDK's nested objects and not through host.Stack, so the order is
        // checked as a plug-in would read it.
        CRefArray stack = SIObject(prim).GetNestedObjects();
        for (LONG i = 0; i < stack.GetCount(); ++i)
            text += (i ? "|" : "") + simhost::Utf8(SIObject(stack[i]).GetName());
        return text;
    }
    CRef mesh, prim;
};

TEST_F(OperatorStack, NewPrimitiveHoldsTheThreeMarkers) {
    EXPECT_EQ(Names(), "Modeling|Shape Modeling|Animation");
    CRefArray stack = host.Stack(prim);
    // Markers count as operators by family, although they do no work. The object and the primitive
    // that hold them do not.
    for (LONG i = 0; i < stack.GetCount(); ++i) EXPECT_TRUE(ProjectItem(stack[i]).BelongsTo(siOperatorFamily));
    EXPECT_FALSE(ProjectItem(mesh).BelongsTo(siOperatorFamily));
    EXPECT_FALSE(ProjectItem(prim).BelongsTo(siOperatorFamily));
    EXPECT_FALSE(ProjectItem(stack[0]).BelongsTo(CString("Properties")));
}

// The region is a siConstructionMode; Default is the scene's current mode, Modeling.
TEST_F(OperatorStack, OperatorGoesOnTopOfItsRegion) {
    // The regions are filled out of order, so the result depends on the region and not on creation
    // order alone. A marker closes its region from above: region 0 lies below "Modeling", 1 below
    // "Shape Modeling", 2 below "Animation", and 3 on top of everything. Within a region the newer
    // operator lies higher, as with "a1" and then "b1".
    Add("a3", siConstructionModeSecondaryShape);
    Add("a1", siConstructionModePrimaryShape);
    Add("b1", 1);
    Add("a0", siConstructionModeModeling);
    Add("a2", siConstructionModeAnimation);
    Add("b3", 3);
    Add("d0", siConstructionModeDefault);
    EXPECT_EQ(Names(), "a0|d0|Modeling|a1|b1|Shape Modeling|a2|Animation|a3|b3");
    // Regions outside the known modes are refused and not moved to the nearest valid one.
    for (int bad : {-1, 5}) {
        EXPECT_EQ(host.AddCustomOperator("StackOp", prim, CRefArray(), "bad", bad), CStatus::InvalidArgument);
    }
    EXPECT_EQ(host.AddCustomOperator("NoSuchOp", prim, CRefArray(), "x", 1), CStatus::InvalidArgument);
    // The output has to be the primitive; the object that owns it is not accepted in its place.
    EXPECT_EQ(host.AddCustomOperator("StackOp", mesh, CRefArray(), "x", 1), CStatus::InvalidArgument);
    EXPECT_TRUE(LogHas("NoSuchOp", siErrorMsg));
}

// The SDK's own call takes the same construction modes, Default included.
TEST_F(OperatorStack, ProjectItemAddCustomOpPlacesByConstructionMode) {
    ProjectItem item(prim);
    // Starts as Fail, so the OK checked below must have been written by the call.
    CStatus status = CStatus::Fail;
    EXPECT_TRUE(item.AddCustomOp(L"StackOp", CRefArray(), L"an", siConstructionModeAnimation, &status).IsValid());
    EXPECT_EQ(status, CStatus::OK);
    // With no mode given, the operator goes into the modeling region, as the expected names show.
    EXPECT_TRUE(item.AddCustomOp(L"StackOp", CRefArray(), L"dm").IsValid());
    EXPECT_EQ(Names(), "dm|Modeling|Shape Modeling|an|Animation");
    EXPECT_FALSE(item.AddCustomOp(L"NoSuchOp", CRefArray(), L"x", siConstructionModeModeling, &status).IsValid());
    EXPECT_EQ(status, CStatus::InvalidArgument);
}

// Follows one operator from its connections to its parameters, using the SDK views on the
// reference the host returned.
TEST_F(OperatorStack, CustomOperatorHasPortsParametersAndParent) {
    CRefArray inputs;
    inputs.Add(prim);
    // The empty reference still takes up port 1, so the mesh after it stays at port 2 and indices
    // match the input list.
    inputs.Add(CRef());  // connects nothing
    inputs.Add(mesh);
    CRef ref;
    ASSERT_EQ(host.AddCustomOperator("StackOp", prim, inputs, "Mine", 3, &ref), CStatus::OK);
    CustomOperator op(ref);
    ASSERT_TRUE(op.IsValid());
    EXPECT_EQ(op.GetType(), CString("StackOp"));
    EXPECT_EQ(op.GetFullName(), CString("mesh.polymsh.Mine"));
    EXPECT_EQ(op.GetParent(), prim);
    EXPECT_EQ(op.GetParent3DObject().GetRef(), mesh);
    // Three inputs plus one output. The output port comes after the inputs in the same group, at
    // index 3.
    ASSERT_EQ(op.GetNumPortsInGroup(0), 4);
    EXPECT_EQ(static_cast<CRef>(op.GetInputValue(0)), prim);
    EXPECT_FALSE(op.GetPortAt(1, 0, 0).IsConnected());
    EXPECT_FALSE(static_cast<CRef>(op.GetInputValue(1)).IsValid());
    EXPECT_EQ(static_cast<CRef>(op.GetInputValue(2)), mesh);
    EXPECT_EQ(op.GetPortAt(3, 0, 0).GetPortType(), siPortOutput);
    EXPECT_EQ(op.GetPortAt(3, 0, 0).GetTarget(), prim);
    // The callbacks registered in SetUp declare no parameters, so these four come from the host
    // itself.
    for (const char* name : {"Mute", "Name", "Debug", "AlwaysEvaluate"})
        EXPECT_TRUE(op.GetParameter(CString(name)).IsValid()) << name;
    EXPECT_EQ(op.GetParameterValue(CString("Name")), CValue(CString("Mine")));
    op.PutDebug(3);
    op.PutAlwaysEvaluate(true);
    EXPECT_EQ(op.GetDebug(), 3);
    EXPECT_TRUE(op.GetAlwaysEvaluate());
    Parameter mute = op.GetParameter(CString("Mute"));
    // Setting one capability must leave the others alone, which is why the read-only flag is
    // tested as well.
    mute.PutCapabilityFlag(siNotInspectable, true);
    EXPECT_TRUE((mute.GetCapabilities() & siNotInspectable) != 0);
    EXPECT_FALSE((mute.GetCapabilities() & siReadOnly) != 0);
    // A custom operator is not accepted as an envelope, although both live in the same stack.
    EXPECT_FALSE(Envelope(ref).IsValid());
}

TEST_F(OperatorStack, MarkerNamesAnyCaseOthersAreInertOperators) {
    // The last argument is the position in the stack: 0 puts the item at the bottom and -1 on top,
    // as the names below confirm.
    CRef upper = host.AddStackObject(prim, "ANIMATION", "marker", 0);
    CRef other = host.AddStackObject(prim, "Animation2", "inert", -1);
    EXPECT_TRUE(ProjectItem(upper).BelongsTo(siOperatorFamily));
    EXPECT_TRUE(ProjectItem(other).BelongsTo(siOperatorFamily));
    // A marker is recognised by its whole name in any case. "ANIMATION" is one and gives no
    // Operator view; "Animation2" merely begins like one and is an ordinary operator without
    // ports.
    EXPECT_FALSE(Operator(upper).IsValid());
    EXPECT_TRUE(Operator(other).IsValid());
    EXPECT_EQ(Operator(other).GetNumPortGroups(), 0);
    EXPECT_EQ(Names(), "ANIMATION|Modeling|Shape Modeling|Animation|Animation2");
    // The first Animation marker (in any case) opens region 3.
    Add("x", 3);
    EXPECT_EQ(Names(), "ANIMATION|x|Modeling|Shape Modeling|Animation|Animation2");
}

TEST_F(OperatorStack, SetStackReordersAndDropsItems) {
    CRef op = Add("x", 3);
    CRefArray stack = host.Stack(prim);
    CRefArray order;
    // The new order is written bottom first. It moves "x" from the top to the bottom and leaves
    // out two markers, which are dropped because the list replaces the stack.
    order.Add(op);
    order.Add(stack[0]);
    order.Add(mesh);  // not in the stack: ignored
    host.SetStack(prim, order);
    EXPECT_EQ(Names(), "x|Modeling");
    // Without its marker, a region's operators go on top of the whole stack.
    Add("y", 2);
    EXPECT_EQ(Names(), "x|Modeling|y");
}

}  // namespace
}  // namespace simhost_test
