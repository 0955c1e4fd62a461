// Scene objects: 3D objects and their kinematics, primitives, geometry, envelope weights.
#pragma once
#include <cfloat>
#include "arrays.h"
#include "base.h"
#include "transformation.h"
#include "vector3_array.h"

namespace XSI {

class Kinematics;
class KinematicState;
class StaticKinematicState;
class Primitive;
class Geometry;

class XSISDKIMPEXP X3DObject : public ProjectItem {
public:
    X3DObject() = default;
    X3DObject(const CRef& ref);
    Kinematics GetKinematics() const;
    StaticKinematicState GetStaticKinematicState() const;
    Primitive GetActivePrimitive() const;
};

class XSISDKIMPEXP KinematicState : public ProjectItem {
public:
    KinematicState() = default;
    KinematicState(const CRef& ref);
    CTransformation GetTransform(double time = DBL_MAX) const;
};

class XSISDKIMPEXP StaticKinematicState : public ProjectItem {
public:
    StaticKinematicState() = default;
    StaticKinematicState(const CRef& ref);
    CTransformation GetTransform(double time = DBL_MAX) const;
};

class XSISDKIMPEXP Kinematics : public ProjectItem {
public:
    Kinematics() = default;
    Kinematics(const CRef& ref);
    KinematicState GetGlobal() const;
};

class XSISDKIMPEXP CPointRefArray {
public:
    CPointRefArray() = default;
    bool IsValid() const;
    LONG GetCount() const;
    CVector3Array GetPositionArray() const;
    // Fails (and changes nothing) unless the array holds one finite position per point.
    CStatus PutPositionArray(const CVector3Array& positions);

private:
    friend class Geometry;
    explicit CPointRefArray(const CRef& geometry) : m_geometry(geometry) {}
    CRef m_geometry;
};

class XSISDKIMPEXP Geometry : public CBase {
public:
    Geometry() = default;
    Geometry(const CRef& ref);
    CPointRefArray GetPoints() const;
};

class XSISDKIMPEXP Primitive : public ProjectItem {
public:
    Primitive() = default;
    Primitive(const CRef& ref);
    // Inside an evaluation, the input port's primitive gives the stack's result below the
    // operator and the output target gives the operator's output; elsewhere, the last result.
    Geometry GetGeometry(double time = DBL_MAX) const;
};

class XSISDKIMPEXP CClusterPropertyElementArray {
public:
    CClusterPropertyElementArray() = default;
    LONG GetCount() const;      // number of elements (points)
    LONG GetValueSize() const;  // values per element
    CDoubleArray GetArray() const;  // all values, element after element; shares the host's storage

private:
    friend class ClusterProperty;
    explicit CClusterPropertyElementArray(const CRef& property) : m_property(property) {}
    CRef m_property;
};

class XSISDKIMPEXP ClusterProperty : public ProjectItem {
public:
    ClusterProperty() = default;
    ClusterProperty(const CRef& ref);
    CClusterPropertyElementArray GetElements() const;
protected:
    ClusterProperty(const CRef& ref, std::uint32_t kindMask) : ProjectItem(ref, kindMask) {}
};

class XSISDKIMPEXP EnvelopeWeight : public ClusterProperty {
public:
    EnvelopeWeight() = default;
    EnvelopeWeight(const CRef& ref);
    CRefArray GetDeformers() const;  // in deformer order: value column k of each element
};

}  // namespace XSI
