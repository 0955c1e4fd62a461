// Bones that name no node (X/anim_test.x names 'joint3' and 'joint4', which it lacks): listed,
// and held at their bind pose on request, so that points they alone weigh never move.
#include <gtest/gtest.h>
#include "io/import_model.h"
#include "rig/pose.h"
#include "rig/unresolved_bones.h"
#include "session_helpers.h"
#include "test_paths.h"

TEST(UnresolvedBones, ListedAndHeldAtTheirBindPose) {
    vorlane::Model model = vorlane::ImportModel(vorlane_test::TestModel("X/anim_test.x"));
    const std::vector<vorlane::UnresolvedBone> unresolved = vorlane::UnresolvedBones(model);
    ASSERT_EQ(unresolved.size(), 2u);
    EXPECT_EQ(unresolved[0].bone, "joint3");
    EXPECT_EQ(unresolved[1].bone, "joint4");
    EXPECT_EQ(unresolved[0].mesh, "pCylinder1");

    const vorlane::Model source = model;
    EXPECT_EQ(vorlane::HoldUnresolvedBonesAtBind(model), 2);
    EXPECT_TRUE(vorlane::UnresolvedBones(model).empty());

    // The points that only unresolved bones weigh, found from the source's own influences.
    const vorlane::Mesh& mesh = source.meshes[0];
    std::vector<bool> onResolved(mesh.points.size(), false), onUnresolved(mesh.points.size(), false);
    for (const vorlane::Influence& inf : mesh.influences)
        if (inf.weight > 0.0) (mesh.bones[inf.bone].node < 0 ? onUnresolved : onResolved)[inf.point] = true;
    std::vector<size_t> heldPoints;
    for (size_t p = 0; p < mesh.points.size(); ++p)
        if (onUnresolved[p] && !onResolved[p]) heldPoints.push_back(p);
    ASSERT_FALSE(heldPoints.empty());

    // The mesh itself does not move in this file, so those points keep their rest positions.
    vorlane_test::QuietRelay relay;
    vorlane::DeformSession session(model, vorlane_test::Methods(vorlane::Method::Dqs), VORLANE_PLUGIN_PATH, relay.relay);
    session.Key(vorlane::AnimationPoses(model, session.Binding(), model.animations.at(0), 24.0, 0, 24));
    bool othersMoved = false;
    for (int f : {0, 12, 24}) {
        const std::vector<vorlane::Vec3> points = session.Evaluate(f).at(0);
        for (size_t p : heldPoints)
            EXPECT_LT(vorlane_test::Distance(points[p], mesh.points[p]), 1e-9 * vorlane_test::Size(mesh.points)) << p << " at " << f;
        for (size_t p = 0; p < points.size(); ++p)
            if (onResolved[p] && vorlane_test::Distance(points[p], mesh.points[p]) > 1e-3 * vorlane_test::Size(mesh.points))
                othersMoved = true;
    }
    EXPECT_TRUE(othersMoved) << "the animation moves the resolved joints";
}
