// Geometry.
#ifndef SDKDECL_XSI_GEOMETRY_H
#define SDKDECL_XSI_GEOMETRY_H
#include "xsi_siobject.h"

namespace XSI {

// Declares a handle that hands out a geometry's points, facets, segments, triangles and clusters
// as arrays returned by value. The four element array types are only forward declared, so a caller
// needs their full definitions.
class CPointRefArray;
class CFacetRefArray;
class CSegmentRefArray;
class CTriangleRefArray;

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
    CFacetRefArray GetFacets() const;
    CSegmentRefArray GetSegments() const;
    // Clusters come as a plain CRefArray, unlike the other four, which have array classes of their
    // own.
    CRefArray GetClusters() const;
    CTriangleRefArray GetTriangles() const;

private:
    Geometry* operator&() const;
    Geometry* operator&();
};

}  // namespace XSI

#endif
