// Kinematics: a 3D object's global and local kinematic states.
#pragma once
#include "xsi_property.h"

namespace XSI {

// Leads from an object to its global transform: GetGlobal gives the state, whose GetTransform
// gives the matrix data. Calling it needs xsi_kinematicstate.h.
class KinematicState;

class SICPPSDKDECL Kinematics : public Property {
public:
    Kinematics();
    ~Kinematics();
    Kinematics(const CRef& in_ref);
    Kinematics(const Kinematics& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Kinematics& operator=(const Kinematics& in_obj);
    Kinematics& operator=(const CRef& in_ref);
    KinematicState GetGlobal() const;
    // Relative to the parent 3D object's global state (the scene root's is the identity).
    KinematicState GetLocal() const;

private:
    Kinematics* operator&() const;
    Kinematics* operator&();
};

}  // namespace XSI
