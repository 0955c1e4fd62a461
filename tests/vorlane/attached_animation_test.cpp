// Animations taken from a file of their own: channels moved to the model's nodes by name, the
// rest named, and files that cannot drive the model refused.
#include <gtest/gtest.h>
#include "tool_error.h"
#include "rig/attached_animation.h"

namespace {

// The first node gets -1 as its second field and each later one 0, the first node's index. The
// emptiness test is evaluated before the push, so it still sees an empty list for the first name.
vorlane::Model WithNodes(const char* path, std::initializer_list<const char*> names) {
    vorlane::Model m;
    m.path = path;
    for (const char* n : names) m.nodes.push_back({n, m.nodes.empty() ? -1 : 0, {}});
    return m;
}

// One position key at time 0 is enough; x acts as a tag that shows which source channel ended up
// where.
vorlane::Channel Keyed(int node, double x) {
    vorlane::Channel ch;
    ch.node = node;
    ch.positions.push_back({0.0, {x, 0, 0}});
    return ch;
}

}  // namespace

TEST(AttachedAnimation, ChannelsMoveToTheModelsNodesOfTheSameName) {
    vorlane::Model model = WithNodes("cube.md5mesh", {"origin", "root", "joint1"});
    model.animations.emplace_back();
    model.animations.back().name = "the model's own";
    vorlane::Model source = WithNodes("cube.md5anim", {"joint1", "tail", "root"});
    vorlane::Animation anim;
    anim.name = "lift";
    anim.durationTicks = 24;
    anim.ticksPerSecond = 24;
    // The indices refer to the source's own node list: 0 is joint1, 1 is tail and 2 is root. In
    // the model joint1 is 2 and root is 1, so the indices must be rewritten and not merely copied.
    anim.channels = {Keyed(0, 1.0), Keyed(1, 2.0), Keyed(2, 3.0)};
    source.animations.push_back(anim);

    const std::vector<std::string> unmatched = vorlane::AttachAnimations(model, source);
    // "tail" has no namesake in the model, so its channel is dropped and its name returned.
    EXPECT_EQ(unmatched, std::vector<std::string>{"tail"});
    ASSERT_EQ(model.animations.size(), 1u);  // the file's animations replace the model's
    const vorlane::Animation& got = model.animations[0];
    EXPECT_EQ(got.name, "lift");
    // 24 ticks at 24 ticks per second make exactly one second.
    EXPECT_EQ(got.DurationSeconds(), 1.0);
    ASSERT_EQ(got.channels.size(), 2u);
    EXPECT_EQ(got.channels[0].node, 2);  // joint1
    EXPECT_EQ(got.channels[0].positions[0].value.x, 1.0);
    EXPECT_EQ(got.channels[1].node, 1);  // root
    EXPECT_EQ(got.channels[1].positions[0].value.x, 3.0);
}

TEST(AttachedAnimation, RefusesAFileThatCannotDriveTheModel) {
    const vorlane::Model model = WithNodes("cube.md5mesh", {"origin", "root"});
    struct Case {
        const char* what;
        vorlane::Model source;
        const char* message;
    };
    vorlane::Model foreign = WithNodes("walk.fbx", {"Hips", "Spine"});
    foreign.animations.emplace_back();
    foreign.animations.back().channels = {Keyed(0, 1.0), Keyed(1, 1.0)};
    // The first source shares the node "root" with the model, so it can be refused only for its
    // lack of an animation. The second has channels because the message lists the nodes they key.
    const Case cases[] = {
        {"no animation", WithNodes("still.md5anim", {"root"}), "still.md5anim: the file holds no animation"},
        {"no node in common", foreign, "walk.fbx: its animation drives no node of cube.md5mesh (it keys 'Hips', 'Spine')"},
    };
    for (const Case& c : cases) {
        // AttachAnimations changes its target, so each case starts from a fresh copy.
        vorlane::Model target = model;
        try {
            vorlane::AttachAnimations(target, c.source);
            ADD_FAILURE() << c.what << ": taken";
        } catch (const vorlane::ToolError& e) {
            // The whole message is compared, not a part of it, so the file name and the list of
            // keyed nodes are fixed too.
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
}
