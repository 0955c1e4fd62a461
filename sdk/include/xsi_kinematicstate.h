// KinematicState: a 3D object's transform over time.
#pragma once
#include "xsi_math.h"
#include "xsi_parameter.h"

namespace XSI {

class SICPPSDKDECL KinematicState : public Parameter {
public:
    KinematicState();
    ~KinematicState();
    KinematicState(const CRef& in_ref);
    KinematicState(const KinematicState& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    KinematicState& operator=(const KinematicState& in_obj);
    KinematicState& operator=(const CRef& in_ref);
    MATH::CTransformation GetTransform(double in_dFrame = DBL_MAX) const;
    // Without keys the object's fixed transform; with keys, the key at that frame (added or
    // replaced). A local transform is put as the global one it gives at that frame.
    CStatus PutTransform(const MATH::CTransformation& in_transfo, double in_dFrame = DBL_MAX);

private:
    KinematicState* operator&() const;
    KinematicState* operator&();
};

}  // namespace XSI
