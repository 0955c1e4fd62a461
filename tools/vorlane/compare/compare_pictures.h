// The comparison's pictures: one frame of both methods side by side with the difference as a
// colour map, and the plot of the difference and the volumes over the run.
#pragma once
#include <string>
#include <vector>
#include "compare/method_comparison.h"
#include "view/mesh_render.h"

namespace vorlane {

// Linear envelope | VorlaneOp | VorlaneOp coloured by the distance between the two, at frame
// index `f` of `c`; the camera looks at the whole character.
void RenderFramePicture(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, size_t f,
                        const FramePoints& lbs, const FramePoints& dqs, const std::string& title,
                        const std::string& path);

// Largest distance (of the model's size) and, when a mesh is closed, the volumes of both
// methods over the frames, jumps marked.
void RenderComparePlot(const MethodComparison& c, const std::string& path);

// The distance of each point between the methods, mesh after mesh, the colour of each face
// the map of its points' mean distance over `largest`.
std::vector<Rgb> DistanceFaceColours(const std::vector<ComparedMesh>& meshes, const FramePoints& lbs,
                                     const FramePoints& dqs, double largest);

}  // namespace vorlane
