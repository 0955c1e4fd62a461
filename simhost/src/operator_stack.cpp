// A primitive's operator stack: its region markers, placement by region, reordering.
//
// Our model of the host's stack (its SDK does not document the order): bottom first, the
// Modeling region's operators, the marker "Modeling", the Shape Modeling region's, the marker
// "Shape Modeling", the Animation region's, the marker "Animation", the Secondary Shape region's.
// Each marker closes its region from above, so the number of the last marker below an operator
// (none 0, "Modeling" 1, "Shape Modeling" 2, "Animation" 3) is the operator's siConstructionMode
// (Modeling, PrimaryShape, Animation, SecondaryShape), and that mode names the region to add to.
#include <algorithm>
#include "runtime.h"

namespace simhost {

using detail::Object;
using detail::RT;
namespace kind = detail::kind;

namespace {

// 1 to 3 for the names of the region markers (in any letter case), 0 for any other name.
int RegionOfName(const std::string& text) {
    const XSI::CString name(text.c_str());
    const char* names[] = {kRegionModeling, kRegionShapeModeling, kRegionAnimation};
    for (int i = 0; i < 3; ++i)
        if (name.IsEqualNoCase(XSI::CString(names[i]))) return i + 1;
    return 0;
}

int MarkerNumber(const Object& o) { return (o.kind & kind::Marker) ? RegionOfName(o.name) : 0; }

bool IsMarker(std::uint64_t id) {
    Object* o = RT().objects.Find(id);
    return o && (o->kind & kind::Marker) != 0;
}

}  // namespace

namespace detail {

Object* ResolvePrimitive(const CRef& meshOrPrimitive) {
    Object* o = RT().objects.Find(meshOrPrimitive);
    if (o && o->x3d) o = RT().objects.Find(o->x3d->primitive);
    return (o && o->primitive) ? o : nullptr;
}

void InsertIntoRegion(PrimitiveData& primitive, std::uint64_t item, int region) {
    auto& stack = primitive.stack;
    size_t start = 0;
    if (region > 0) {
        start = stack.size();  // a missing marker puts the item on top of the whole stack
        for (size_t i = 0; i < stack.size(); ++i) {
            Object* o = RT().objects.Find(stack[i]);
            if (o && MarkerNumber(*o) == region) {
                start = i + 1;
                break;
            }
        }
    }
    size_t at = start;
    while (at < stack.size() && !IsMarker(stack[at])) ++at;
    stack.insert(stack.begin() + static_cast<std::ptrdiff_t>(at), item);
}

}  // namespace detail

CRefArray Host::Stack(CRef primitive) const {
    CRefArray out;
    Object* p = detail::ResolvePrimitive(primitive);
    if (!p) return out;
    for (std::uint64_t id : p->primitive->stack)
        if (RT().objects.Find(id)) out.Add(RefOf(id));
    return out;
}

void Host::SetStack(CRef primitive, const CRefArray& order) {
    Object* p = detail::ResolvePrimitive(primitive);
    if (!p) return;
    auto& stack = p->primitive->stack;
    std::vector<std::uint64_t> next;
    for (LONG i = 0; i < order.GetCount(); ++i) {
        const std::uint64_t id = IdOf(order[i]);
        const bool inStack = std::find(stack.begin(), stack.end(), id) != stack.end();
        const bool seen = std::find(next.begin(), next.end(), id) != next.end();
        if (inStack && !seen) next.push_back(id);
    }
    stack = std::move(next);
}

CRef Host::AddStackObject(CRef primitive, const std::string& name, const std::string& type, int position) {
    Object* p = detail::ResolvePrimitive(primitive);
    if (!p) return CRef();
    const std::uint64_t primId = p->id;
    // Any other name than the three region names makes an inert operator that passes its input through.
    const std::uint64_t id = RegionOfName(name) != 0
                                 ? RT().objects.Create(name, type, kind::Marker, primId).id
                                 : detail::MakeOperator(primId, name, type, kind::Operator, {}, false).id;
    auto& stack = RT().objects.Find(primId)->primitive->stack;
    const size_t at = (position < 0 || static_cast<size_t>(position) > stack.size()) ? stack.size()
                                                                                   : static_cast<size_t>(position);
    stack.insert(stack.begin() + static_cast<std::ptrdiff_t>(at), id);
    return RefOf(id);
}

}  // namespace simhost
