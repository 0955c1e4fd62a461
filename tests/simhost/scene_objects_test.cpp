// Scene objects: names and full names, typed views of the right and the wrong kind, deletion.
#include <memory>

#include "scene_fixture.h"

namespace simhost_test {
namespace {

// Builds small scenes and checks what references and the typed views made from them report as the
// scene changes. Objects come from the fixture's helpers or straight from the host as CRef
// handles; each test wraps those in view classes and reads names, parameters or state back. The
// host is one shared instance, and the fixture calls NewScene before and after each test, so a
// reference from one test means nothing in the next. Several tests keep a reference or view across
// a deletion, a parameter removal or a new scene, because what the old handle then answers is the
// point of the check.
class SceneObjects : public HostTest {};

// A full name is the parent's full name, a dot and the object's own part. The primitive's own part
// is its type, so the mesh "skin" under "Model.arm" has the primitive "Model.arm.skin.polymsh",
// not a second "skin".
TEST_F(SceneObjects, FullNamesFollowTheParents) {
    CRef model = AddBone("Model", CTransformation());
    CRef arm = AddBone("arm", CTransformation(), model);
    CRef mesh = host.AddPolygonMesh("skin", arm, CTransformation(), CTransformation(), {{0, 0, 0}}, {});
    X3DObject x(mesh);
    EXPECT_EQ(SIObject(arm).GetFullName(), CString("Model.arm"));
    EXPECT_EQ(x.GetFullName(), CString("Model.arm.skin"));
    EXPECT_EQ(x.GetKinematics().GetFullName(), CString("Model.arm.skin.kine"));
    EXPECT_EQ(x.GetKinematics().GetType(), CString("kine"));
    EXPECT_EQ(x.GetKinematics().GetGlobal().GetFullName(), CString("Model.arm.skin.kine.global"));
    EXPECT_EQ(x.GetKinematics().GetGlobal().GetType(), CString("kinestate"));
    EXPECT_EQ(x.GetStaticKinematicState().GetType(), CString("staticKinematicState"));
    Primitive prim = x.GetActivePrimitive();
    EXPECT_EQ(prim.GetFullName(), CString("Model.arm.skin.polymsh"));
    EXPECT_EQ(prim.GetType(), CString("polymsh"));
    EXPECT_EQ(prim.GetParent(), mesh);
    EXPECT_EQ(prim.GetParameterValue(CString("subdloop")), CValue(0));

    // The lookup goes the other way, from full name to reference, and must give a reference equal
    // to the primitive's own.
    CRef found;
    EXPECT_EQ(found.Set(CString("Model.arm.skin.polymsh")), CStatus::OK);
    EXPECT_EQ(found, prim.GetRef());
    EXPECT_EQ(found.GetAsText(), CString("Model.arm.skin.polymsh"));
    // The reference was valid before this call, so the check after it shows that a failed lookup
    // clears the old target instead of keeping it.
    EXPECT_NE(found.Set(CString("Model.arm.nothing")), CStatus::OK);
    EXPECT_FALSE(found.IsValid());
}

// Calls go through CRefArray on purpose: code that knows only the base must still reach the
// derived lists' overrides.
TEST_F(SceneObjects, ParameterListFindsWhatWasAddedByScriptName) {
    Primitive prim = X3DObject(AddMesh("mesh", {{0, 0, 0}, {1, 0, 0}})).GetActivePrimitive();
    const CRef subdloop = prim.GetParameter(CString("subdloop")).GetRef();
    ASSERT_TRUE(subdloop.IsValid());
    CParameterRefArray params;
    CRefArray& list = params;
    list.Add(subdloop);  // the list's own Add, through the base's slot
    list.Add(prim.GetRef());  // not a parameter: never found by name
    // Both entries count, although only the parameter can be found by name.
    EXPECT_EQ(params.GetCount(), 2);
    // The cast selects the base's GetItem signature; the virtual call still lands in
    // CParameterRefArray's lookup by script name.
    EXPECT_EQ(static_cast<const CRefArray&>(params).GetItem(CString("subdloop")), subdloop);
    EXPECT_FALSE(params.GetItem(CString("polymsh")).IsValid());
    EXPECT_EQ(static_cast<LONG>(params.GetValue(CString("subdloop"))), 0);
    // The simulated host has no point objects: the points are counted, never handed out one by one.
    const CPointRefArray points = prim.GetGeometry().GetPoints();
    EXPECT_EQ(static_cast<const CRefArray&>(points).GetCount(), 2);
    // Index 0 is within the count of 2, so the invalid result doesn't come from a range check.
    EXPECT_FALSE(static_cast<const CRefArray&>(points).GetItem(0).IsValid());
}

// Each view is tried on three references: an empty one, one whose object is deleted, and a live
// mesh object that is none of the kinds viewed. Reads must give empty, zero or default results,
// and writes must return a status other than OK, without a crash anywhere along the chained calls.
TEST_F(SceneObjects, ViewsOfTheWrongKindAreInvalidAndHarmless) {
    CRef mesh = AddMesh("mesh", {{0, 0, 0}});
    CRef stale = AddBone("bone", CTransformation());
    host.DeleteObject(stale);
    for (CRef wrong : {CRef(), stale, mesh}) {
        Primitive prim(wrong);
        EXPECT_FALSE(prim.IsValid());
        EXPECT_FALSE(prim.GetGeometry().IsValid());
        EXPECT_FALSE(prim.GetGeometry().GetPoints().IsValid());
        EXPECT_EQ(prim.GetGeometry().GetPoints().GetCount(), 0);
        // The mesh has one point and the array one position, so the sizes match and the refusal
        // comes from the view itself.
        EXPECT_NE(prim.GetGeometry().GetPoints().PutPositionArray(CVector3Array(1)), CStatus::OK);
        Operator op(wrong);
        EXPECT_TRUE(op.GetInputValue(0).IsEmpty());
        EXPECT_EQ(op.GetNumPortsInGroup(0), 0);
        EXPECT_FALSE(op.GetPortAt(0, 0, 0).IsValid());
        EXPECT_NE(op.PutMute(true), CStatus::OK);
        EXPECT_FALSE(op.GetParent3DObject().IsValid());
        EnvelopeWeight weights(wrong);
        EXPECT_EQ(weights.GetElements().GetCount(), 0);
        EXPECT_EQ(weights.GetElements().GetArray().GetCount(), 0);
        EXPECT_EQ(weights.GetDeformers().GetCount(), 0);
        KinematicState state(wrong);
        // With a tolerance of zero, the transform must be exactly the default one.
        EXPECT_TRUE(state.GetTransform().GetMatrix4().EpsilonEquals(CTransformation().GetMatrix4(), 0.0));
        EXPECT_FALSE(Kinematics(wrong).GetGlobal().IsValid());
        OperatorContext context(wrong);
        EXPECT_FALSE(context.GetSource().IsValid());
        EXPECT_EQ(static_cast<void*>(context.GetUserData()), nullptr);
        EXPECT_NE(context.PutUserData(CValue(static_cast<void*>(std::addressof(state)))), CStatus::OK);
        EXPECT_FALSE(context.GetOutputTarget().IsValid());
        Parameter parameter(wrong);
        EXPECT_TRUE(parameter.GetValue().IsEmpty());
        EXPECT_NE(parameter.PutValue(CValue(1)), CStatus::OK);
    }
    // The mesh reference itself is still good: it failed above only because the views were of
    // another kind.
    EXPECT_TRUE(SIObject(mesh).IsValid());
    EXPECT_FALSE(SIObject(stale).IsValid());
    EXPECT_TRUE(SIObject(stale).GetName().IsEmpty());
}

// Deleting the bone also ends the global kinematic state below it, which the test holds by its own
// reference.
TEST_F(SceneObjects, DeletingAnObjectInvalidatesItsChildrenAndRefArrays) {
    CRef mesh = AddMesh("mesh", {{0, 0, 0}});
    CRef bone = AddBone("bone", CTransformation());
    CRef global = X3DObject(bone).GetKinematics().GetGlobal();
    CRefArray refs;
    EXPECT_TRUE(refs.IsValid());  // the empty array
    refs.Add(mesh);
    refs.Add(global);
    EXPECT_TRUE(refs.IsValid());
    host.DeleteObject(bone);
    EXPECT_FALSE(global.IsValid());
    // One dead entry makes the whole array invalid, even though the mesh in it is still alive.
    EXPECT_FALSE(refs.IsValid());
    EXPECT_TRUE(mesh.IsValid());
    // The new bone has the old one's name, so only identity can tell them apart. The old reference
    // must neither equal the new one nor come back to life through the name.
    CRef again = AddBone("bone", CTransformation());
    EXPECT_NE(again, bone);  // ids are not reused
    EXPECT_FALSE(bone.IsValid());
}

// The view is made before the removal and used after it, so all three ways to the parameter (list,
// direct lookup and value) must follow the host's present state.
TEST_F(SceneObjects, ParameterRemovalAndLookup) {
    CRef mesh = AddMesh("mesh", {{0, 0, 0}});
    Primitive prim(host.PrimitiveOf(mesh));
    EXPECT_TRUE(CRef(prim.GetParameters().GetItem(CString("subdloop"))).IsValid());
    host.RemoveParameter(prim, "subdloop");
    EXPECT_FALSE(CRef(prim.GetParameters().GetItem(CString("subdloop"))).IsValid());
    EXPECT_FALSE(prim.GetParameter(CString("subdloop")).IsValid());
    EXPECT_TRUE(prim.GetParameterValue(CString("subdloop")).IsEmpty());
}

// Log, selection and frame are first set to something a new scene doesn't have, so that the checks
// after NewScene can show a reset.
TEST_F(SceneObjects, NewSceneEmptiesSceneLogAndSelection) {
    CRef mesh = AddMesh("mesh", {{0, 0, 0}});
    CRefArray selection;
    selection.Add(mesh);
    host.SetSelection(selection);
    Application app;
    app.LogMessage(CString("hello"), siWarningMsg);
    // An assertion that stops the test here, since the next lines index the first entry.
    ASSERT_EQ(host.Log().size(), 1u);
    EXPECT_EQ(host.Log()[0].text, "hello");
    EXPECT_EQ(host.Log()[0].severity, siWarningMsg);
    EXPECT_EQ(app.GetSelection().GetCount(), 1);
    EXPECT_EQ(app.GetSelection()[0], mesh);
    // An index past the end gives an invalid reference.
    EXPECT_FALSE(app.GetSelection().GetItem(1).IsValid());
    // Frame 12 differs from the 1 that a new scene starts at.
    host.SetCurrentFrame(12);
    EXPECT_EQ(CTime().GetTime(), 12.0);  // the scene's current time
    host.NewScene();
    EXPECT_EQ(CTime().GetTime(), 1.0);
    EXPECT_FALSE(mesh.IsValid());
    EXPECT_TRUE(host.Log().empty());
    EXPECT_EQ(app.GetSelection().GetCount(), 0);
    EXPECT_EQ(host.CurrentFrame(), 1.0);
    // The application object isn't part of the scene, so the one made before NewScene stays valid.
    EXPECT_TRUE(app.IsValid());
}

TEST_F(SceneObjects, LogEchoPrintsSeverityAndText) {
    host.SetLogEcho(true);
    // Capturing must start before the message is logged, or the echo would go to the real stderr.
    testing::internal::CaptureStderr();
    Application().LogMessage(CString("Gr\xC3\xBC\xC3\x9F"), siErrorMsg);
    const std::string echoed = testing::internal::GetCapturedStderr();
    // The host is shared between tests, so the echo is switched off again here.
    host.SetLogEcho(false);
    // The echo adds the severity number in brackets and a newline, and passes the non-ASCII bytes
    // through unchanged. The stored log text, checked next, has neither addition.
    EXPECT_EQ(echoed, "[2] Gr\xC3\xBC\xC3\x9F\n");
    EXPECT_EQ(host.Log().back().text, "Gr\xC3\xBC\xC3\x9F");
}

}  // namespace
}  // namespace simhost_test
