// ClusterProperty, EnvelopeWeight and CClusterPropertyElementArray over the weight data.
#include "runtime.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;

namespace {
// Finds the weight data behind a cluster property reference, or null when the reference does not
// resolve or has no weights. The element array keeps only the property's reference and comes back
// here on each call, so its count, value size and values follow the data as it is at that moment.
const simhost::detail::WeightData* Weights(const CRef& property) {
    Object* o = RT().objects.Find(property, kind::ClusterProperty);
    return o ? o->weights.get() : nullptr;
}
}  // namespace

ClusterProperty::ClusterProperty(const CRef& ref) : ProjectItem(ref, kind::ClusterProperty) {}

CClusterPropertyElementArray ClusterProperty::GetElements() const {
    return IsValid() ? CClusterPropertyElementArray(m_ref) : CClusterPropertyElementArray();
}

EnvelopeWeight::EnvelopeWeight(const CRef& ref) : ClusterProperty(ref, kind::EnvelopeWeight) {}

CRefArray EnvelopeWeight::GetDeformers() const {
    Object* o = RT().objects.Find(m_ref, m_kindMask);
    if (!o || !o->weights) return CRefArray();
    return o->weights->deformers;
}

LONG CClusterPropertyElementArray::GetCount() const {
    const auto* w = Weights(m_property);
    // The value size must be positive before it is used as a divisor.
    if (!w || !w->values || w->valuesPerElement <= 0) return 0;
    // The values lie in one flat array: 40 values at 2 per element make 20 elements.
    return static_cast<LONG>(w->values->size() / static_cast<size_t>(w->valuesPerElement));
}

LONG CClusterPropertyElementArray::GetValueSize() const {
    const auto* w = Weights(m_property);
    return w ? w->valuesPerElement : 0;
}

CDoubleArray CClusterPropertyElementArray::GetArray() const {
    const auto* w = Weights(m_property);
    return (w && w->values) ? CDoubleArray(w->values) : CDoubleArray();
}

}  // namespace XSI
