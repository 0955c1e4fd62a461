// The host's commands "AddCustomOp" and "FindObjects", unknown commands and failing commands.
#include "scene_fixture.h"

namespace simhost_test {
namespace {

// Drives the commands AddCustomOp and FindObjects through Application::ExecuteCommand and checks
// the status, the result value, the log and the operator stack. The fixture registers the operator
// type CmdOp with callbacks that do nothing but succeed, and makes one mesh whose primitive serves
// as the output. AddArgs builds a valid argument list, which the tests for bad input then spoil
// one entry at a time. A refused command must leave the stack at the three entries it starts with.
CStatus Ok(CRef&) { return CStatus::OK; }

class HostCommands : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The first callback is null and the type can still be created; the other three only have
        // to return OK.
        host.RegisterOperatorCallbacks("CmdOp", {nullptr, Ok, Ok, Ok});
        mesh = AddMesh("mesh", {{0, 0, 0}});
        prim = host.PrimitiveOf(mesh);
    }
    // The order is fixed: type, output, inputs, name, region. Tests overwrite entries 0 and 1 by
    // index, so a change of order here has to be made there too.
    CValueArray AddArgs(const CValue& inputs, const CValue& region = CValue(3)) {
        CValueArray args;
        args.Add(CValue(CString("CmdOp")));
        args.Add(CValue(prim));
        args.Add(inputs);
        args.Add(CValue(CString("Made")));
        args.Add(region);
        return args;
    }
    CRef mesh, prim;
    Application app;
};

TEST_F(HostCommands, AddCustomOpTakesInputsAsRefArrayOrValueArray) {
    CRefArray refs;
    refs.Add(prim);
    refs.Add(mesh);
    CValueArray values;
    values.Add(CValue(prim));
    values.Add(CValue(mesh));
    // Both passes share one scene: the second operator finds the first already in region 1 and
    // must still land directly below the marker.
    for (const CValue& inputs : {CValue(refs), CValue(values)}) {
        CValue result;
        ASSERT_EQ(app.ExecuteCommand(CString("AddCustomOp"), AddArgs(inputs, CValue(1)), result), CStatus::OK);
        CustomOperator op(static_cast<CRef>(result));
        ASSERT_TRUE(op.IsValid());
        EXPECT_EQ(op.GetName(), CString("Made"));
        EXPECT_EQ(op.GetType(), CString("CmdOp"));
        // Two inputs and the output.
        EXPECT_EQ(op.GetNumPortsInGroup(0), 3);
        EXPECT_EQ(static_cast<CRef>(op.GetInputValue(1)), mesh);
        // At the top of region 1: right below "Shape Modeling".
        CRefArray stack = host.Stack(prim);
        // The stack runs from bottom to top, so the entry at + 1 is the one directly above the
        // operator.
        LONG at = 0;
        while (at < stack.GetCount() && stack[at] != op.GetRef()) ++at;
        EXPECT_EQ(SIObject(stack.GetItem(at + 1)).GetName(), CString("Shape Modeling"));
    }
}

TEST_F(HostCommands, AddCustomOpRefusesBadArguments) {
    CRefArray inputs;
    // The lambdas run while the table is built, each copying a valid list and replacing one
    // argument. The shortest case has four of the five arguments.
    struct Case {
        const char* what;
        CValueArray args;
    } cases[] = {
        {"too few", CValueArray(4)},
        {"type not text", [&] { CValueArray a = AddArgs(CValue(inputs)); a[0] = CValue(1); return a; }()},
        {"output not a reference", [&] { CValueArray a = AddArgs(CValue(inputs)); a[1] = CValue(2); return a; }()},
        {"output not a primitive", [&] { CValueArray a = AddArgs(CValue(inputs)); a[1] = CValue(mesh); return a; }()},
        {"inputs not a list", AddArgs(CValue(5))},
        {"inputs hold a number", [&] { CValueArray l; l.Add(CValue(1)); return AddArgs(CValue(l)); }()},
        {"region not an integer", AddArgs(CValue(inputs), CValue(CString("3")))},
        {"region out of range", AddArgs(CValue(inputs), CValue(5))},
        {"region below Modeling", AddArgs(CValue(inputs), CValue(-1))},
        {"type not registered", [&] { CValueArray a = AddArgs(CValue(inputs)); a[0] = CValue(CString("Nope")); return a; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message logged by an earlier case would satisfy the check below.
        host.ClearLog();
        CValue result;
        EXPECT_EQ(app.ExecuteCommand(CString("AddCustomOp"), c.args, result), CStatus::InvalidArgument);
        EXPECT_TRUE(LogHas("AddCustomOp", siErrorMsg));
        EXPECT_TRUE(result.IsEmpty());
    }
    // Three entries is the untouched stack, so none of the cases left a half-made operator behind.
    EXPECT_EQ(host.Stack(prim).GetCount(), 3);  // nothing was created
}

TEST_F(HostCommands, FindObjectsListsCustomOperatorsInCreationOrder) {
    CRef other = AddMesh("other", {{0, 0, 0}});
    CRef first, second;
    // The first operator goes on the mesh made last, and in a higher region than the second, so
    // order by object or by region would not pass for creation order.
    host.AddCustomOperator("CmdOp", host.PrimitiveOf(other), CRefArray(), "first", 3, &first);
    CRef bone = AddBone("bone", CTransformation());
    CRefArray deformers;
    deformers.Add(bone);
    host.AddEnvelope(mesh, deformers, {100});  // not a custom operator
    host.AddCustomOperator("CmdOp", prim, CRefArray(), "second", 1, &second);

    CValueArray args;
    args.Add(CValue(CString("")));
    args.Add(CValue(CString(simhost::kCustomOperatorClassId)));
    CValue result;
    ASSERT_EQ(app.ExecuteCommand(CString("FindObjects"), args, result), CStatus::OK);
    // The type is checked before the value is converted to an array.
    ASSERT_EQ(result.m_t, CValue::siArray);
    CValueArray found = result;
    ASSERT_EQ(found.GetCount(), 2);
    EXPECT_EQ(static_cast<CRef>(found[0]), first);
    EXPECT_EQ(static_cast<CRef>(found[1]), second);

    args[1] = CValue(CString("{00000000-0000-0000-0000-000000000000}"));
    ASSERT_EQ(app.ExecuteCommand(CString("FindObjects"), args, result), CStatus::OK);
    // A search without matches succeeds and gives an empty array.
    EXPECT_EQ(static_cast<CValueArray&>(result).GetCount(), 0);

    // The C++ equivalents: by class id, and by the command's class-id text.
    for (const CSIObjectRefArray& ops : {app.FindObjects(siCustomOperatorID), app.FindObjects(CString(simhost::kCustomOperatorClassId))}) {
        ASSERT_EQ(ops.GetCount(), 2);
        EXPECT_EQ(ops[0], first);
        EXPECT_EQ(ops[1], second);
    }
    // The envelope that the custom operator search left out is found under its own class id.
    const CSIObjectRefArray envelopes = app.FindObjects(siEnvelopeID);
    ASSERT_EQ(envelopes.GetCount(), 1);
    EXPECT_TRUE(Envelope(envelopes[0]).IsValid());
    EXPECT_EQ(app.FindObjects(CString("{00000000-0000-0000-0000-000000000000}")).GetCount(), 0);
}

TEST_F(HostCommands, UnknownAndInjectedFailures) {
    CValue result;
    EXPECT_NE(app.ExecuteCommand(CString("NoSuchCommand"), CValueArray(), result), CStatus::OK);
    EXPECT_TRUE(LogHas("NoSuchCommand", siErrorMsg));

    CValueArray args;
    args.Add(CValue(CString("")));
    args.Add(CValue(CString(simhost::kCustomOperatorClassId)));
    // From here the command returns the given status instead of running; setting OK, as below,
    // lifts the fault again.
    host.FailCommand("FindObjects", CStatus::Fail);
    EXPECT_EQ(app.ExecuteCommand(CString("FindObjects"), args, result), CStatus::Fail);
    host.FailCommand("FindObjects", CStatus::OK);
    EXPECT_EQ(app.ExecuteCommand(CString("FindObjects"), args, result), CStatus::OK);
    host.FailCommand("AddCustomOp", CStatus::AccessDenied);
    EXPECT_EQ(app.ExecuteCommand(CString("AddCustomOp"), AddArgs(CValue(CRefArray())), result), CStatus::AccessDenied);
    // The injected failure comes before any change to the scene.
    EXPECT_EQ(host.Stack(prim).GetCount(), 3);
    host.NewScene();  // clears the faults
    // prim belongs to the scene just dropped, so success is not asked for, only that the injected
    // AccessDenied is gone.
    EXPECT_NE(app.ExecuteCommand(CString("AddCustomOp"), AddArgs(CValue(CRefArray())), result), CStatus::AccessDenied);
}

}  // namespace
}  // namespace simhost_test
