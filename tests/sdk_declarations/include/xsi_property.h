// Property.
#ifndef SDKDECL_XSI_PROPERTY_H
#define SDKDECL_XSI_PROPERTY_H
#include "xsi_projectitem.h"

namespace XSI {

// Declares the common base for property handles such as Kinematics. It adds only identity,
// construction and assignment to ProjectItem, which supplies the parameter access.
class SICPPSDKDECL Property : public ProjectItem {
public:
    Property();
    ~Property();
    Property(const CRef& in_ref);
    Property(const Property& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Property& operator=(const Property& in_obj);
    Property& operator=(const CRef& in_ref);

private:
    Property* operator&() const;
    Property* operator&();
};

}  // namespace XSI

#endif
