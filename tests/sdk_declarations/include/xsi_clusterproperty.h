// CClusterPropertyElementArray (polymorphic, one pointer and a flag) and ClusterProperty.
#ifndef SDKDECL_XSI_CLUSTERPROPERTY_H
#define SDKDECL_XSI_CLUSTERPROPERTY_H
#include "xsi_property.h"
#include "xsi_doublearray.h"

namespace XSI {

// Declares a cluster property and the array object through which its element values are read and
// written as CDoubleArray. A caller gets that array by value from GetElements, so its size and
// virtual table layout must agree with the SDK library that implements it.
class SICPPSDKDECL CClusterPropertyElementArray {
public:
    CClusterPropertyElementArray();
    CClusterPropertyElementArray(const CClusterPropertyElementArray& in_array);
    virtual ~CClusterPropertyElementArray();
    CClusterPropertyElementArray& operator=(const CClusterPropertyElementArray& in_array);
    CDoubleArray GetArray() const;
    CStatus PutArray(const CDoubleArray& in_values);
    LONG GetCount() const;
    LONG GetValueSize() const;
    CDoubleArray GetItem(LONG in_index) const;

private:
    // These two members and the virtual table pointer make up the object's size, so changing them
    // breaks agreement with the library.
    void* m_ptr;
    bool m_bFlag;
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
    // Being private, these stop outside code from taking an object's address with &.
    ClusterProperty* operator&() const;
    ClusterProperty* operator&();
};

}  // namespace XSI

#endif
