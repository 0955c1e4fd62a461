// The comparison's pictures: one frame of both methods side by side with the difference as a
// colour map, and the plot of the difference and the volumes over the run.
#pragma once
#include <string>
#include <vector>
#include "compare/method_comparison.h"
#include "view/mesh_render.h"
#include "view/up_axis.h"

namespace vorlane {

// How every picture of one run is drawn, so that they read alike.
struct PictureLook {
    SceneAxes axes;
    // The distance at the top of the colour map; when it is below the comparison's agreement
    // the methods agree, and the difference panel is one neutral colour.
    double colorMax = 0.0;
};

// The look of a run's pictures: up and front from `axes`, the colour map up to `colorMax`
// when that is above 0, else up to the run's largest distance.
PictureLook MakePictureLook(const MethodComparison& c, const SceneAxes& axes, double colorMax);

// Linear | dual quaternion | the distance between the two as a colour map, at frame index `f`
// of `c`; the camera looks at the whole character from its front.
void RenderFramePicture(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, size_t f,
                        const FramePoints& lbs, const FramePoints& dqs, const PictureLook& look,
                        const std::string& title, const std::string& path);

// The region about the point where the methods differ most at frame index `f`, seen along the
// surface's normal there (so that the spot is in view), as RenderFramePicture draws the whole.
// Writes nothing and returns false when the methods agree.
bool RenderCloseUp(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, size_t f, const FramePoints& lbs,
                   const FramePoints& dqs, const PictureLook& look, const std::string& title, const std::string& path);

// One method that jumps at frame index `f` of `c` (f > 0): its points at the frame before, at
// `f`, and at `f` coloured by how far each point moved in that step, so that the jump shows.
void RenderJumpPicture(const std::vector<ComparedMesh>& meshes, const MethodComparison& c, size_t f,
                       const FramePoints& before, const FramePoints& after, const std::string& method,
                       const PictureLook& look, const std::string& title, const std::string& path);

// Largest distance (in the model's units, from 0, with the agreement threshold) and, when a
// mesh is closed, the volumes of both methods over the frames, jumps marked.
void RenderComparePlot(const MethodComparison& c, const std::string& path);

// The distance of each point between the methods, mesh after mesh, as the map's colour of its
// distance over `colorMax`; one neutral grey when the methods agree (`agree`).
std::vector<Rgb> DistancePointColours(const FramePoints& lbs, const FramePoints& dqs, double colorMax, bool agree);

}  // namespace vorlane
