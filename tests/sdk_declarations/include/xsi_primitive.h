// Primitive.
#ifndef SDKDECL_XSI_PRIMITIVE_H
#define SDKDECL_XSI_PRIMITIVE_H
#include "xsi_projectitem.h"

namespace XSI {

// Declares a project item handle that returns its geometry at a frame and, if asked, in a
// construction mode.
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
    Geometry GetGeometry(double in_dFrame = DBL_MAX) const;
    // Both arguments are required. A mode passed alone selects the overload above as a frame:
    // siConstructionModeAnimation would become frame 2.0.
    Geometry GetGeometry(double in_dFrame, siConstructionMode in_mode) const;

private:
    Primitive* operator&() const;
    Primitive* operator&();
};

}  // namespace XSI

#endif
