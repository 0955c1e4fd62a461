// The frames of an animation at a frame rate: frame f is at f / fps seconds, and the last frame
// is the one at the animation's end (a frame slightly past it by rounding still counts).
#pragma once
#include <string>
#include "rig/model.h"

namespace vorlane {

// The most frames a run takes without being given --frames: a file can claim any length
// (one key at 1e7 s asks for 240 million frames).
constexpr double kMaxDefaultFrames = 100000;

// The number of frames 0..last of the animation, as a double: a claimed length can exceed any int.
double FrameCountOf(const Animation& animation, double fps);

// The last frame of the whole animation. Throws ToolError, saying how long the animation
// claims to be and asking for --frames, when that makes more than kMaxDefaultFrames frames.
int DefaultLastFrame(const Animation& animation, double fps);

// The sentence both `deform` and `info` give for such an animation ("animation 'A' claims to
// last 1e+07 s, 240000001 frames at 24 fps: ..."); empty if its length is within the limit.
std::string TooLongMessage(const Animation& animation, double fps);

// Whether `frame` lies past the animation's last frame, holding its last pose: the step into it
// from the frame before is part of a frame period's motion, or none.
bool PastTheEnd(const Animation& animation, double fps, int frame);

// A warning for frames first..last that lie past the animation's end (which then hold its last
// pose), saying where it ends; empty if none do.
std::string PastEndWarning(const Animation& animation, double fps, int first, int last);

}  // namespace vorlane
