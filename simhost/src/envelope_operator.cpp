// The host's envelope operator: linear blend skinning, p' = p·S_mesh·(Σ w_k S_k⁻¹G_k / Σ w_k)·G_mesh⁻¹.
// The mesh matrices are folded into one 3×4 affine matrix per weight column before the point
// loop (envelope_kernel_body.h), which runs on the widest vector instructions the CPU has.
#include <cmath>
#include "envelope_kernel.h"
#include "position_write.h"
#include "simd/cpu_features.h"
#include "runtime.h"

namespace simhost {
namespace detail {
namespace {

using XSI::MATH::CMatrix4;

static_assert(sizeof(XSI::MATH::CVector3) == 3 * sizeof(double), "the kernel reads points as x, y, z triples");

// The target of input port `index` when it is an object of one of the kinds in `mask`.
Object* InputTarget(const Object& op, size_t index, std::uint32_t mask) {
    const auto& ports = op.op->ports;
    if (ports.empty() || index + 1 >= ports.size()) return nullptr;  // the last port is the output
    Object* port = RT().objects.Find(ports[index]);
    return port ? RT().objects.Find(RefOf(port->port->target), mask) : nullptr;
}

X3DData* OwnerOf(const Object* state) {
    Object* owner = state ? RT().objects.Find(state->owner) : nullptr;
    return owner ? owner->x3d.get() : nullptr;
}

// The kernel's layout of a column: the 3×4 part row by row, 1 to sum the weights, 0 padding.
void StoreAffine(const CMatrix4& m, double* a) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) a[3 * r + c] = m.GetValue(r, c);
    a[12] = 1.0;
    a[13] = a[14] = a[15] = 0.0;
}

template <class T>
T* Scratch(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);  // grows once; later evaluations reuse it
    return v.data();
}

CMatrix4 Identity() {
    CMatrix4 m;
    return m.SetIdentity();
}

// S_k⁻¹·G_k of port pair `pair` into *motion, or the identity when the pair does not give two
// usable states; false when S_k cannot be inverted (a zero scale), which no motion stands for.
bool DeformerMotion(const Object& op, size_t pair, size_t pairs, double frame, CMatrix4* motion) {
    *motion = Identity();
    if (pair >= pairs) return true;
    X3DData* staticOwner = OwnerOf(InputTarget(op, 7 + 2 * pair, kind::StaticKineState));
    X3DData* globalOwner = OwnerOf(InputTarget(op, 8 + 2 * pair, kind::KineState));
    if (!staticOwner || !globalOwner) return true;
    CMatrix4 m = staticOwner->staticPose.GetMatrix4();
    if (!m.InvertInPlace()) return false;
    m.MulInPlace(GlobalTransformAt(*globalOwner, frame).GetMatrix4());
    *motion = m;
    return true;
}

}  // namespace

CStatus EvaluateEnvelope(Object& op, double frame, ActiveEvaluation& eval) {
    X3DData* meshGlobal = OwnerOf(InputTarget(op, 1, kind::KineState));
    X3DData* meshStatic = OwnerOf(InputTarget(op, 5, kind::StaticKineState));
    Object* property = InputTarget(op, 4, kind::ClusterProperty);
    if (!InputTarget(op, 0, kind::Primitive) || !meshGlobal || !meshStatic || !property || !property->weights)
        return CStatus::InvalidArgument;  // the input passes through unchanged
    const WeightData& weights = *property->weights;

    const CMatrix4 meshStaticMatrix = meshStatic->staticPose.GetMatrix4();
    CMatrix4 meshGlobalInverse = GlobalTransformAt(*meshGlobal, frame).GetMatrix4();
    if (!meshGlobalInverse.InvertInPlace()) return CStatus::InvalidArgument;

    const size_t ports = op.op->ports.size();
    const size_t pairs = ports >= 8 ? (ports - 8) / 2 : 0;
    const size_t columns = weights.valuesPerElement > 0 ? static_cast<size_t>(weights.valuesPerElement) : 0;
    OperatorData& data = *op.op;
    double* matrices = Scratch(data.affine, kEnvelopeMatrixSize * (columns + 1));
    for (size_t k = 0; k <= columns; ++k) {
        // Column `columns` is the identity blend, for points whose weights sum to zero.
        CMatrix4 m = Identity();
        if (k < columns && !DeformerMotion(op, k, pairs, frame, &m)) return CStatus::InvalidArgument;  // the input passes through
        CMatrix4 folded;
        folded.Mul(meshStaticMatrix, m);
        folded.MulInPlace(meshGlobalInverse);
        StoreAffine(folded, matrices + kEnvelopeMatrixSize * k);
    }

    const Positions& in = *eval.input;
    const size_t count = in.size();
    // Its own result first, then written into the geometry as any operator's is.
    Positions& out = data.envelopeResult;
    out.resize(count);
    EnvelopeKernelArgs args;
    args.matrices = matrices;
    args.weights = weights.values ? weights.values->data() : nullptr;
    args.columns = columns;
    args.rows = (columns > 0 && weights.values) ? std::min(count, weights.values->size() / columns) : 0;
    args.columnBits = Scratch(data.columnBits, kEnvelopeMaxGroupPoints * ((columns + 63) / 64));
    // Taking zero weights too is exact only for finite matrices (0 · ∞ is NaN).
    bool finite = true;
    for (size_t i = 0; i < kEnvelopeMatrixSize * columns; ++i) finite = finite && std::isfinite(matrices[i]);
    args.everyColumn = columns <= kEnvelopeMaxDenseColumns && finite;
    args.source = reinterpret_cast<const double*>(in.data());
    args.target = reinterpret_cast<double*>(out.data());
    args.count = count;
    if (simd::CpuHasAvx512()) {
        EnvelopeKernelAvx512(args);
    } else if (simd::CpuHasAvx2()) {
        EnvelopeKernelAvx2(args);
    } else {
        EnvelopeKernelBaseline(args);
    }
    // A result that is not finite is refused as the SDK's write refuses it: the input passes through.
    return WritePositions(data, out.data(), count, eval) ? CStatus::OK : CStatus::InvalidArgument;
}

}  // namespace detail
}  // namespace simhost
