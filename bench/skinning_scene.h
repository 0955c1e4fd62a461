// One skinned mesh in the simulated host, shared by the skinning benchmarks: P points, K deformers,
// dense weights with 4 non-zero per point, the host's envelope and a VorlaneOp on the same inputs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/sdk.h"

namespace benchscene {

struct SkinningScene {
    std::size_t points = 0;
    std::int32_t deformers = 0;
    XSI::CRef mesh, envelope, vorlane;
    XSI::CDoubleArray weights;  // the envelope property's own storage, shared, not copied
    std::vector<XSI::MATH::CMatrix4> deformerStatic, deformerCurrent;
    XSI::MATH::CMatrix4 meshStatic, meshCurrent;
    std::vector<std::int32_t> columns;  // deformer k reads column k, as the host lays weights out
    std::vector<XSI::MATH::CVector3> positions;  // the mesh's points
};

// The scene for (points, deformers), built on first use. Only one scene lives at a time: asking
// for another size clears the host's scene first, so the 1 GiB case never meets another.
const SkinningScene& SceneFor(std::size_t points, std::int32_t deformers);

// Which of the two operators runs when the mesh is evaluated; the other is muted.
void RunOnly(const SkinningScene& scene, bool vorlane);

}  // namespace benchscene
