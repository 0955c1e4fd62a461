// Choosing a model's animation by name or index, and the message when none matches.
#include <gtest/gtest.h>
#include "tool_error.h"
#include "rig/animation_choice.h"

namespace {

// Builds models that hold nothing but a path and named animations, and checks which one
// ChooseAnimation returns for a given text. The order of the names sets the indices, so each test
// can play names off against positions. Refusals are compared as whole messages, which start with
// the path set here.
vorlane::Model WithAnimations(std::initializer_list<const char*> names) {
    vorlane::Model m;
    m.path = "rig.fbx";
    for (const char* n : names) {
        m.animations.emplace_back();
        m.animations.back().name = n;
    }
    return m;
}

}  // namespace

TEST(AnimationChoice, ByNameOrIndexTheFirstByDefault) {
    const vorlane::Model m = WithAnimations({"Run", "Walk", "2", "Idle"});
    struct Case {
        const char* choice;
        size_t index;
    };
    const Case cases[] = {{"", 0}, {"Walk", 1}, {"1", 1}, {"3", 3}, {"0", 0},
                          {"2", 2}};  // a name that is a number and the index agree here
    // Addresses are compared, so the result must be a reference to the model's own animation and
    // not to a copy.
    for (const Case& c : cases) EXPECT_EQ(&vorlane::ChooseAnimation(m, c.choice), &m.animations[c.index]) << c.choice;
    // A name wins over an index.
    const vorlane::Model numbered = WithAnimations({"1", "0"});
    // Read as an index, "0" would give the animation named '1' at position 0.
    EXPECT_EQ(&vorlane::ChooseAnimation(numbered, "0"), &numbered.animations[1]);
}

TEST(AnimationChoice, NoMatchNamesWhatTheModelHas) {
    const vorlane::Model m = WithAnimations({"Run", "Walk"});
    // With two animations, "2" is one past the last index. The long number is too big for 64 bits
    // and must not wrap round to a valid index, and "walk" shows that case counts.
    for (const char* choice : {"Jump", "2", "-1", "99999999999999999999", "walk"}) {
        try {
            vorlane::ChooseAnimation(m, choice);
            ADD_FAILURE() << choice << " was taken";
        } catch (const vorlane::ToolError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("rig.fbx: no animation '") + choice +
                                                 "' (by name or index); the model has [0] 'Run', [1] 'Walk'");
        }
    }
    // An empty choice means the first animation, and here there is none to give.
    EXPECT_THROW(vorlane::ChooseAnimation(WithAnimations({}), ""), vorlane::ToolError);
}

TEST(AnimationChoice, ANameTwoAnimationsShareIsRefusedWithTheirIndices) {
    const vorlane::Model m = WithAnimations({"Run", "Take 001", "Walk", "Take 001"});
    try {
        vorlane::ChooseAnimation(m, "Take 001");
        ADD_FAILURE() << "the first of two was taken";
    } catch (const vorlane::ToolError& e) {
        EXPECT_EQ(std::string(e.what()), "rig.fbx: more than one animation is named 'Take 001' (indices 1, 3); give the "
                                         "one you mean by its index with --anim");
    }
    // No animation is named '3', so the text is read as an index and reaches the second of the
    // two.
    EXPECT_EQ(&vorlane::ChooseAnimation(m, "3"), &m.animations[3]);
}
