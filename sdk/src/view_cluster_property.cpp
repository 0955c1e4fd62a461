// ClusterProperty, EnvelopeWeight and CClusterPropertyElementArray over the weight data.
#include "view_boilerplate.h"

namespace XSI {

using simhost::detail::Object;
using simhost::detail::Resolve;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;
namespace class_id = simhost::detail::class_id;

namespace {
// Gives a borrowed pointer into the object's own weight data. The result is null both when the
// reference finds no cluster property and when the property holds no weights, so callers test it
// once for either case.
const simhost::detail::WeightData* Weights(const CRef& property) {
    Object* o = RT().objects.Find(property, kind::ClusterProperty);
    return o ? o->weights.get() : nullptr;
}
}  // namespace

SIMSDK_DEFINE_VIEW(ClusterProperty, Property, class_id::ClusterProperty)

CClusterPropertyElementArray ClusterProperty::GetElements() const {
    return IsValid() ? SdkAccess::Elements(GetRef()) : CClusterPropertyElementArray();
}

// An invalid view and a property without weight data both answer 0, so 0 means there is nothing to
// index by.
LONG ClusterProperty::GetValueSize() const {
    const auto* w = IsValid() ? Weights(GetRef()) : nullptr;
    return w ? w->valuesPerElement : 0;
}

SIMSDK_DEFINE_VIEW(EnvelopeWeight, ClusterProperty, siEnvelopeWeightID)

CRefArray EnvelopeWeight::GetDeformers() const {
    // The lookup goes by the view's own class, and an object found that way may still have no
    // weight data, hence the second test.
    Object* o = Resolve(*this);
    if (!o || !o->weights) return CRefArray();
    return o->weights->deformers;
}

CClusterPropertyElementArray::CClusterPropertyElementArray() : m_ptr(nullptr), m_bFlag(false) {}
CClusterPropertyElementArray::CClusterPropertyElementArray(const CClusterPropertyElementArray& in_array)
    : m_ptr(in_array.m_ptr), m_bFlag(in_array.m_bFlag) {}
CClusterPropertyElementArray::~CClusterPropertyElementArray() {}
CClusterPropertyElementArray& CClusterPropertyElementArray::operator=(const CClusterPropertyElementArray& in_array) {
    m_ptr = in_array.m_ptr;
    m_bFlag = in_array.m_bFlag;
    return *this;
}

// The values lie in one flat list, so the count is its length over the values per element: 12
// values at 3 each make 4 elements. The test for a size of zero or less must come before the
// division.
LONG CClusterPropertyElementArray::GetCount() const {
    const auto* w = Weights(SdkAccess::PropertyOf(*this));
    if (!w || !w->values || w->valuesPerElement <= 0) return 0;
    return static_cast<LONG>(w->values->size() / static_cast<size_t>(w->valuesPerElement));
}

LONG CClusterPropertyElementArray::GetValueSize() const {
    const auto* w = Weights(SdkAccess::PropertyOf(*this));
    return w ? w->valuesPerElement : 0;
}

CDoubleArray CClusterPropertyElementArray::GetArray() const {
    const auto* w = Weights(SdkAccess::PropertyOf(*this));
    return (w && w->values) ? SdkAccess::Values(w->values) : CDoubleArray();
}

CStatus CClusterPropertyElementArray::PutArray(const CDoubleArray& in_values) {
    Object* o = RT().objects.Find(SdkAccess::PropertyOf(*this), kind::ClusterProperty);
    if (!o || !o->weights) return CStatus::Fail;
    // A property with no value list counts as size 0, so it accepts only an empty array. The
    // length has to match exactly, which means this call can change weights but not the number of
    // elements.
    const std::size_t size = o->weights->values ? o->weights->values->size() : 0;
    if (static_cast<std::size_t>(in_values.GetCount()) != size) return CStatus::InvalidArgument;
    o->weights->values = SdkAccess::Shared(in_values);  // shared until either side writes
    return CStatus::OK;
}

CDoubleArray CClusterPropertyElementArray::GetItem(LONG in_index) const {
    const auto* w = Weights(SdkAccess::PropertyOf(*this));
    CDoubleArray item;
    // GetCount is 0 when the element size is not positive, so this test also keeps a negative size
    // from reaching the cast below.
    if (!w || !w->values || in_index < 0 || in_index >= GetCount()) return item;
    const std::size_t size = static_cast<std::size_t>(w->valuesPerElement);
    // Elements are stored one after another: with 3 values each, element 2 is read from positions
    // 6, 7 and 8.
    for (std::size_t k = 0; k < size; ++k) item.Add((*w->values)[static_cast<std::size_t>(in_index) * size + k]);
    return item;
}

}  // namespace XSI
