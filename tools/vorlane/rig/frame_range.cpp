/*
 * Turns an animation's length into whole frame numbers at a given rate, and words the messages for
 * ranges that are too long or run past the end. The other functions rest on FrameCountOf and take
 * the last frame as its count minus one. Comparisons are made in double, since a claimed length
 * may not fit an int.
 */
#include "rig/frame_range.h"
#include <cmath>
#include <cstdio>
#include "tool_error.h"

namespace vorlane {

double FrameCountOf(const Animation& animation, double fps) {
    // One second at 24 fps gives floor(24.000001) + 1 = 25 frames, 0 to 24. The 1e-6 keeps a
    // product such as 23.9999999 from losing its last frame.
    return std::floor(animation.DurationSeconds() * fps + 1e-6) + 1.0;
}

std::string TooLongMessage(const Animation& animation, double fps) {
    const double count = FrameCountOf(animation, fps);
    if (count <= kMaxDefaultFrames) return {};
    char text[512];
    std::snprintf(text, sizeof text,
                  "animation '%s' claims to last %.6g s, %.*g frames at %g fps: more than the %.0f frames deformed "
                  "without --frames; give the frames to deform with --frames A:B",
                  animation.name.c_str(), animation.DurationSeconds(), count < 1e15 ? 15 : 6, count, fps, kMaxDefaultFrames);
    return text;
}

int DefaultLastFrame(const Animation& animation, double fps) {
    const std::string tooLong = TooLongMessage(animation, fps);
    if (!tooLong.empty()) throw ToolError(tooLong);
    return static_cast<int>(FrameCountOf(animation, fps)) - 1;
}

bool PastTheEnd(const Animation& animation, double fps, int frame) {
    return static_cast<double>(frame) > FrameCountOf(animation, fps) - 1.0;
}

std::string PastEndWarning(const Animation& animation, double fps, int first, int last) {
    const double end = FrameCountOf(animation, fps) - 1.0;
    if (static_cast<double>(last) <= end) return {};
    // With the end at frame 24, the range 20..30 gives 25. For a finite end the cast fits, because
    // first <= end < last here.
    const int from = static_cast<double>(first) > end ? first : static_cast<int>(end) + 1;
    const std::string frames = from == last ? "frame " + std::to_string(last) + " is"
                                            : "frames " + std::to_string(from) + ".." + std::to_string(last) + " are";
    char where[256];
    std::snprintf(where, sizeof where, "which ends at frame %.0f (%.6g s at %g fps)", end, animation.DurationSeconds(), fps);
    return frames + " past the end of animation '" + animation.name + "', " + where + "; " +
           (from == last ? "it holds" : "they hold") + " its last pose";
}

}  // namespace vorlane
