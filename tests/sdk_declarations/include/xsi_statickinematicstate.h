// StaticKinematicState.
#ifndef SDKDECL_XSI_STATICKINEMATICSTATE_H
#define SDKDECL_XSI_STATICKINEMATICSTATE_H
#include "xsi_property.h"
#include "xsi_math.h"

namespace XSI {

// Declares a Property that reads and writes one transformation, addressed by a frame number.
class SICPPSDKDECL StaticKinematicState : public Property {
public:
    StaticKinematicState();
    ~StaticKinematicState();
    StaticKinematicState(const CRef& in_ref);
    StaticKinematicState(const StaticKinematicState& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    StaticKinematicState& operator=(const StaticKinematicState& in_obj);
    StaticKinematicState& operator=(const CRef& in_ref);
    // The transformation is returned by value, so changes to it take effect only once handed to
    // PutTransform. Leaving out the frame passes 0 in both calls, so a non-zero frame must be
    // given to each.
    MATH::CTransformation GetTransform(double in_dFrame = 0) const;
    CStatus PutTransform(const MATH::CTransformation& in_transfo, double in_dFrame = 0);

private:
    StaticKinematicState* operator&() const;
    StaticKinematicState* operator&();
};

}  // namespace XSI

#endif
