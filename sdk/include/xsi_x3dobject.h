// X3DObject: a 3D object (a mesh, a bone) with its kinematics and its active primitive.
#pragma once
#include "xsi_sceneitem.h"

namespace XSI {

class Kinematics;
class Primitive;
class StaticKinematicState;

class SICPPSDKDECL X3DObject : public SceneItem {
public:
    X3DObject();
    ~X3DObject();
    X3DObject(const CRef& in_ref);
    X3DObject(const X3DObject& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    X3DObject& operator=(const X3DObject& in_obj);
    X3DObject& operator=(const CRef& in_ref);
    Kinematics GetKinematics() const;
    StaticKinematicState GetStaticKinematicState() const;
    Primitive GetActivePrimitive() const;
    Primitive GetActivePrimitive(double in_dFrame) const;  // the same primitive at every frame here

private:
    X3DObject* operator&() const;
    X3DObject* operator&();
};

}  // namespace XSI
