// StaticKinematicState: a 3D object's reference pose.
#pragma once
#include "xsi_math.h"
#include "xsi_property.h"

namespace XSI {

// Gives access to a 3D object's pose as one whole CTransformation, so changing only its
// translation, say, means GetTransform, an edit, then PutTransform.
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
    MATH::CTransformation GetTransform(double in_dFrame = 0) const;
    CStatus PutTransform(const MATH::CTransformation& in_transfo, double in_dFrame = 0);  // the frame is not used

private:
    // Private, so outside code that applies a plain & to one of these objects does not compile.
    StaticKinematicState* operator&() const;
    StaticKinematicState* operator&();
};

}  // namespace XSI
