// Construction region lookup over the primitive's nested objects.
#include "plugin/find_construction_region.h"

namespace vorlane {

// Finds the region by one walk over the primitive's nested objects, remembering the last marker
// passed until the operator itself turns up. The result therefore rests on the list's order:
// Modeling, Animation, `op` gives 3.
LONG FindConstructionRegion(const XSI::Primitive& primitive, const XSI::Operator& op) {
    const XSI::CRefArray nested = primitive.GetNestedObjects();
    LONG region = 0;
    for (LONG i = 0; i < nested.GetCount(); ++i) {
        const XSI::ProjectItem item(nested[i]);
        if (!item.BelongsTo(XSI::siOperatorFamily)) continue;
        const XSI::CString name = item.GetName();
        if (name.IsEqualNoCase(L"Modeling")) {
            region = 1;
        } else if (name.IsEqualNoCase(L"Shape Modeling")) {
            region = 2;
        } else if (name.IsEqualNoCase(L"Animation")) {
            region = 3;
        } else if (item.IsEqualTo(op.GetRef())) {
            return region;
        }
    }
    // Reached only when `op` was not met, so a region remembered on the way is dropped.
    return 0;
}

}  // namespace vorlane
