/*
 * Finds the animation a run asks for by name or index, and lists a model's animations for
 * messages. The result is a reference into the model, so the model must outlive it. A name goes
 * before an index: an animation named "2" is chosen over the one at index 2.
 */
#include "rig/animation_choice.h"
#include "tool_error.h"

namespace vorlane {

std::string ListAnimations(const Model& model) {
    std::string list;
    for (size_t a = 0; a < model.animations.size(); ++a)
        list += (a ? ", [" : "[") + std::to_string(a) + "] '" + model.animations[a].name + "'";
    return list;
}

const Animation& ChooseAnimation(const Model& model, const std::string& choice) {
    if (model.animations.empty())
        throw ToolError(model.path + ": the model has no animation, so there are no frames to deform");
    if (choice.empty()) return model.animations.front();
    const Animation* named = nullptr;
    std::string indices;
    for (size_t a = 0; a < model.animations.size(); ++a)
        if (model.animations[a].name == choice) {
            if (!named) named = &model.animations[a];
            // A comma appears only from the second match on: "1" for one, "1, 3" for two. The
            // check below relies on this to tell a repeated name.
            indices += (indices.empty() ? "" : ", ") + std::to_string(a);
        }
    // Taking the first of two by the same name would deform the wrong one half the time.
    if (named && indices.find(',') != std::string::npos)
        throw ToolError(model.path + ": more than one animation is named '" + choice + "' (indices " + indices +
                        "); give the one you mean by its index with --anim");
    if (named) return *named;
    // At most nine digits keep std::stoul within range. A longer number, or an index past the end,
    // falls through to the error that lists what there is.
    if (choice.size() <= 9 && choice.find_first_not_of("0123456789") == std::string::npos) {
        const size_t index = std::stoul(choice);
        if (index < model.animations.size()) return model.animations[index];
    }
    throw ToolError(model.path + ": no animation '" + choice + "' (by name or index); the model has " +
                    ListAnimations(model));
}

}  // namespace vorlane
