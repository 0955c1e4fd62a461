// Geometry: the points of a primitive.
#pragma once
#include "xsi_siobject.h"

namespace XSI {

// Leads from a primitive's geometry to its points. CPointRefArray is only declared here, so code
// calling GetPoints must also include xsi_point.h.
class CPointRefArray;

class SICPPSDKDECL Geometry : public SIObject {
public:
    Geometry();
    ~Geometry();
    Geometry(const CRef& in_ref);
    Geometry(const Geometry& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Geometry& operator=(const Geometry& in_obj);
    Geometry& operator=(const CRef& in_ref);
    CPointRefArray GetPoints() const;

private:
    Geometry* operator&() const;
    Geometry* operator&();
};

}  // namespace XSI
