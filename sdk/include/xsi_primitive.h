// Primitive: the shape of a 3D object, whose geometry its operator stack computes.
#pragma once
#include "xsi_projectitem.h"

namespace XSI {

class Geometry;

class SICPPSDKDECL Primitive : public ProjectItem {
public:
    Primitive();
    ~Primitive();
    Primitive(const CRef& in_ref);
    Primitive(const Primitive& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Primitive& operator=(const Primitive& in_obj);
    Primitive& operator=(const CRef& in_ref);
    // Inside an evaluation, the input port's primitive gives the stack's result below the
    // operator and the output target gives the operator's output; elsewhere, the last result.
    Geometry GetGeometry(double in_dFrame = DBL_MAX) const;

private:
    Primitive* operator&() const;
    Primitive* operator&();
};

}  // namespace XSI
