// Kinematic states: keyed global transforms interpolated at a frame, static poses, missing kinematics.
#include <cfloat>
#include "scene_fixture.h"

namespace simhost_test {
namespace {

class Kinematics : public HostTest {
protected:
    // Reads through the SDK views, from object to kinematics to global state, so the tests see
    // what a plug-in would see and not the host's own data.
    CTransformation At(CRef object, double frame) {
        return X3DObject(object).GetKinematics().GetGlobal().GetTransform(frame);
    }
};

TEST_F(Kinematics, KeysInterpolateLinearlyAndBySlerp) {
    // The translation of 7 differs from every expected value, so a result taken from this
    // transform and not from the keys would show.
    CRef bone = AddBone("bone", Translation(7, 7, 7));
    // Halfway between the keys at 0 and 10, the translation is (0 + 10) / 2 = 5 and the scaling in
    // x is (1 + 3) / 2 = 2, while y stays 1.
    CTransformation end = RotationZ(90, CVector3(10, 0, 0));
    simhost::SetScaling(end, CVector3(3, 1, 1));
    host.SetGlobalKeys(bone, {{10, end}, {0, CTransformation()}});  // sorted here

    CTransformation mid = At(bone, 5);
    const CQuaternion q = mid.GetRotationQuaternion();
    // A quaternion and its negative are the same rotation, hence the absolute values. It holds
    // half the angle, so 45° appears as 22.5°, which is kPi / 8.
    EXPECT_NEAR(std::abs(q.GetW()), std::cos(kPi / 8), 1e-12);  // 45° about z
    EXPECT_NEAR(std::abs(q.GetZ()), std::sin(kPi / 8), 1e-12);
    EXPECT_NEAR(q.GetX(), 0, 1e-12);
    EXPECT_NEAR(mid.GetTranslation().GetX(), 5, 1e-12);
    EXPECT_NEAR(mid.GetScaling().GetX(), 2, 1e-12);
    EXPECT_NEAR(mid.GetScaling().GetY(), 1, 1e-12);
}

TEST_F(Kinematics, ExactKeysAndFramesOutsideTheKeysGiveTheKeyItself) {
    CRef bone = AddBone("bone", CTransformation());
    // A matrix with shear is kept exactly as set; an interpolation would not reproduce it.
    CTransformation sheared;
    // The fourth row holds the translation (4, 5, 6); the 0.3 in the first row is the shear.
    sheared.SetMatrix4(CMatrix4(1, 0.3, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1));
    CTransformation other = RotationZ(30, CVector3(1, 2, 3));
    host.SetGlobalKeys(bone, {{0, other}, {10, sheared}, {20, other}});
    // The tolerance is 0.0 on purpose: at a key or outside the range the stored matrix must come
    // back unchanged, not rebuilt from rotation, scaling and translation.
    EXPECT_TRUE(At(bone, 10).GetMatrix4().EpsilonEquals(sheared.GetMatrix4(), 0.0));
    // Frames before the first key and after the last one hold the nearest key; nothing is
    // extrapolated.
    EXPECT_TRUE(At(bone, -5).GetMatrix4().EpsilonEquals(other.GetMatrix4(), 0.0));
    EXPECT_TRUE(At(bone, 1e6).GetMatrix4().EpsilonEquals(other.GetMatrix4(), 0.0));
    EXPECT_TRUE(At(bone, 0).GetMatrix4().EpsilonEquals(other.GetMatrix4(), 0.0));
}

TEST_F(Kinematics, SlerpTakesTheShortestPath) {
    CRef bone = AddBone("bone", CTransformation());
    // 270° about z is the same rotation as -90°: halfway is -45°, not 135°.
    host.SetGlobalKeys(bone, {{0, CTransformation()}, {10, RotationZ(270)}});
    const CQuaternion q = At(bone, 5).GetRotationQuaternion();
    EXPECT_NEAR(std::abs(q.GetW()), std::cos(kPi / 8), 1e-12);
    // The product keeps its sign when the whole quaternion is negated, so it gives the direction
    // of the turn. At -45° it is about 0.92 * -0.38, which is negative; a turn of +45° would pass
    // the check above but fail here.
    EXPECT_LT(q.GetW() * q.GetZ(), 0);
}

TEST_F(Kinematics, CurrentFrameFixedTransformAndStaticPose) {
    // The two transforms differ so that the views cannot be confused: the static pose has x = 1,
    // the global transform x = 2. Without keys the frame makes no difference.
    CRef fixed = host.AddX3DObject("fixed", CRef(), Translation(1, 0, 0), Translation(2, 0, 0));
    EXPECT_NEAR(At(fixed, 50).GetTranslation().GetX(), 2, 0);
    StaticKinematicState pose = X3DObject(fixed).GetStaticKinematicState();
    EXPECT_NEAR(pose.GetTransform(50).GetTranslation().GetX(), 1, 0);
    host.SetStaticPose(fixed, Translation(3, 0, 0));
    // The view was taken before the pose changed and still returns the new value, so it reads the
    // current state and holds no copy.
    EXPECT_NEAR(pose.GetTransform().GetTranslation().GetX(), 3, 0);

    CRef keyed = AddBone("keyed", CTransformation());
    host.SetGlobalKeys(keyed, {{0, Translation(0, 0, 0)}, {10, Translation(10, 0, 0)}});
    host.SetCurrentFrame(3);
    // DBL_MAX stands for the current frame, here 3. Taken as an ordinary frame it would lie past
    // the last key and give 10.
    EXPECT_NEAR(At(keyed, DBL_MAX).GetTranslation().GetX(), 3, 1e-12);
}

TEST_F(Kinematics, PutTransformReplacesTheFixedTransformOrKeysTheFrame) {
    CRef fixed = AddBone("fixed", Translation(2, 0, 0));
    KinematicState global = X3DObject(fixed).GetKinematics().GetGlobal();
    ASSERT_EQ(global.PutTransform(Translation(0, 4, 0)), CStatus::OK);
    EXPECT_NEAR(At(fixed, 7).GetTranslation().GetY(), 4, 0);

    CRef keyed = AddBone("keyed", CTransformation());
    host.SetGlobalKeys(keyed, {{0, Translation(0, 0, 0)}, {10, Translation(10, 0, 0)}});
    KinematicState keyedGlobal = X3DObject(keyed).GetKinematics().GetGlobal();
    ASSERT_EQ(keyedGlobal.PutTransform(Translation(0, 8, 0), 4), CStatus::OK);  // a new key between the two
    EXPECT_NEAR(At(keyed, 4).GetTranslation().GetY(), 8, 0);
    EXPECT_NEAR(At(keyed, 2).GetTranslation().GetY(), 4, 1e-12);  // halfway from the first key to it
    EXPECT_NEAR(At(keyed, 7).GetTranslation().GetX(), 5, 1e-12);  // halfway from it to the last
    ASSERT_EQ(keyedGlobal.PutTransform(Translation(1, 0, 0), 10), CStatus::OK);  // replaces the last key
    EXPECT_NEAR(At(keyed, 20).GetTranslation().GetX(), 1, 0);
    host.SetCurrentFrame(6);
    ASSERT_EQ(keyedGlobal.PutTransform(Translation(0, 0, 6)), CStatus::OK);  // DBL_MAX: the current frame
    EXPECT_NEAR(At(keyed, 6).GetTranslation().GetZ(), 6, 0);

    StaticKinematicState pose = X3DObject(fixed).GetStaticKinematicState();
    ASSERT_EQ(pose.PutTransform(Translation(0, 0, 9)), CStatus::OK);
    EXPECT_NEAR(pose.GetTransform().GetTranslation().GetZ(), 9, 0);
    EXPECT_NE(KinematicState().PutTransform(CTransformation()), CStatus::OK);
    EXPECT_NE(StaticKinematicState().PutTransform(CTransformation()), CStatus::OK);
}

TEST_F(Kinematics, LocalIsRelativeToTheParentsGlobal) {
    // The parent turns a quarter about z and moves by +x; the child's global is a move to (1, 1, 0).
    CRef parent = AddBone("parent", RotationZ(90, CVector3(1, 0, 0)));
    CRef child = AddBone("child", Translation(1, 1, 0), parent);
    KinematicState local = X3DObject(child).GetKinematics().GetLocal();
    ASSERT_TRUE(local.IsValid());
    EXPECT_EQ(local.GetFullName(), CString("parent.child.kine.local"));
    // (0, 1, 0) from the parent's origin, turned back a quarter: (1, 0, 0).
    const CTransformation relative = local.GetTransform();
    EXPECT_NEAR(relative.GetTranslation().GetX(), 1, 1e-15);
    EXPECT_NEAR(relative.GetTranslation().GetY(), 0, 1e-15);
    const double h = std::sqrt(0.5);
    const CQuaternion turn = relative.GetRotationQuaternion();
    EXPECT_NEAR(std::fabs(turn.GetW()), h, 1e-15);
    EXPECT_NEAR(turn.GetZ() * (turn.GetW() < 0 ? -1.0 : 1.0), -h, 1e-15);
    // At the scene root, local is global.
    EXPECT_NEAR(X3DObject(parent).GetKinematics().GetLocal().GetTransform().GetTranslation().GetX(), 1, 0);

    // Putting a local move of (0, 2, 0) puts the global it gives under the parent: (−2, 0, 0) + (1, 0, 0).
    ASSERT_EQ(local.PutTransform(Translation(0, 2, 0)), CStatus::OK);
    EXPECT_NEAR(At(child, 1).GetTranslation().GetX(), -1, 1e-15);
    EXPECT_NEAR(At(child, 1).GetTranslation().GetY(), 0, 1e-15);
    EXPECT_FALSE(XSI::Kinematics().GetLocal().IsValid());
}

TEST_F(Kinematics, MissingKinematicsGiveInvalidViews) {
    CRef bone = AddBone("bone", CTransformation());
    // Must be fetched before the kinematics are marked missing, because afterwards the object no
    // longer hands it out.
    CRef state = X3DObject(bone).GetKinematics().GetGlobal();
    host.SetKinematicsMissing(bone, true);
    EXPECT_FALSE(X3DObject(bone).GetKinematics().IsValid());
    EXPECT_FALSE(X3DObject(bone).GetKinematics().GetGlobal().IsValid());
    EXPECT_TRUE(KinematicState(state).IsValid());  // a state already held stays usable
    // The static pose has a switch of its own; marking the kinematics missing does not cover it.
    host.SetStaticKinematicsMissing(bone, true);
    EXPECT_FALSE(X3DObject(bone).GetStaticKinematicState().IsValid());
    host.SetKinematicsMissing(bone, false);
    EXPECT_TRUE(X3DObject(bone).GetKinematics().GetGlobal().IsValid());
    // Views of one kind of state do not accept the other.
    EXPECT_FALSE(StaticKinematicState(state).IsValid());
}

}  // namespace
}  // namespace simhost_test
