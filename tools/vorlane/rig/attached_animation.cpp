/*
 * Moves channels from one model's node indices to another's by going from index to name in the
 * source, then from name to index in the target. The new list is built aside and assigned only
 * once some channel has matched, so a throw leaves the model's animations as they were. An
 * animation that loses all its channels is still kept when another one matched.
 */
#include "rig/attached_animation.h"
#include <algorithm>
#include <map>
#include "tool_error.h"

namespace vorlane {

std::vector<std::string> AttachAnimations(Model& model, const Model& source) {
    if (source.animations.empty()) throw ToolError(source.path + ": the file holds no animation");
    std::map<std::string, int> byName;
    // emplace leaves an existing entry alone, so among nodes sharing a name the lowest index wins.
    for (size_t n = 0; n < model.nodes.size(); ++n) byName.emplace(model.nodes[n].name, static_cast<int>(n));

    std::vector<Animation> animations;
    std::vector<std::string> unmatched;
    size_t matched = 0;
    for (const Animation& from : source.animations) {
        Animation to = from;
        to.channels.clear();
        for (const Channel& ch : from.channels) {
            const bool known = ch.node >= 0 && static_cast<size_t>(ch.node) < source.nodes.size();
            const std::string name = known ? source.nodes[static_cast<size_t>(ch.node)].name : std::string();
            auto node = byName.find(name);
            if (!known || node == byName.end()) {
                if (std::find(unmatched.begin(), unmatched.end(), name) == unmatched.end()) unmatched.push_back(name);
                continue;
            }
            Channel moved = ch;
            moved.node = node->second;
            to.channels.push_back(std::move(moved));
            ++matched;
        }
        animations.push_back(std::move(to));
    }
    if (matched == 0) {
        std::string names;
        // With seven unmatched names the message lists five and ends in ", ...)".
        for (size_t i = 0; i < unmatched.size() && i < 5; ++i) names += (i ? ", '" : "'") + unmatched[i] + "'";
        throw ToolError(source.path + ": its animation drives no node of " + model.path +
                        (names.empty() ? std::string(" (it keys no node)") : " (it keys " + names + (unmatched.size() > 5 ? ", ...)" : ")")));
    }
    model.animations = std::move(animations);
    return unmatched;
}

}  // namespace vorlane
