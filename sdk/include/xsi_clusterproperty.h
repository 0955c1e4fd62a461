// ClusterProperty and CClusterPropertyElementArray: per-element values of a cluster.
#pragma once
#include "xsi_doublearray.h"
#include "xsi_property.h"

namespace XSI {

class SICPPSDKDECL CClusterPropertyElementArray {
public:
    CClusterPropertyElementArray();
    CClusterPropertyElementArray(const CClusterPropertyElementArray& in_array);
    virtual ~CClusterPropertyElementArray();
    CClusterPropertyElementArray& operator=(const CClusterPropertyElementArray& in_array);
    // All values, element after element; shares the host's storage.
    CDoubleArray GetArray() const;
    // Replaces every value; InvalidArgument unless the array holds GetCount() · GetValueSize() values.
    CStatus PutArray(const CDoubleArray& in_values);
    LONG GetCount() const;      // number of elements (points)
    LONG GetValueSize() const;  // values per element
    CDoubleArray GetItem(LONG in_index) const;

private:
    friend struct SdkAccess;
    void* m_ptr;    // the property's reference, as bits
    bool m_bFlag;   // unused by the simulated host
};

class SICPPSDKDECL ClusterProperty : public Property {
public:
    ClusterProperty();
    ~ClusterProperty();
    ClusterProperty(const CRef& in_ref);
    ClusterProperty(const ClusterProperty& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    ClusterProperty& operator=(const ClusterProperty& in_obj);
    ClusterProperty& operator=(const CRef& in_ref);
    CClusterPropertyElementArray GetElements() const;
    LONG GetValueSize() const;

private:
    ClusterProperty* operator&() const;
    ClusterProperty* operator&();
};

}  // namespace XSI
