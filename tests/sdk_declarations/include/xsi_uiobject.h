// UIObject.
#ifndef SDKDECL_XSI_UIOBJECT_H
#define SDKDECL_XSI_UIOBJECT_H
#include "xsi_siobject.h"

namespace XSI {

// Declares an SIObject subclass that adds only construction, assignment and class queries; its
// private operator& stops outside code from applying & to an instance.
class SICPPSDKDECL UIObject : public SIObject {
public:
    UIObject();
    ~UIObject();
    UIObject(const CRef& in_ref);
    UIObject(const UIObject& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    UIObject& operator=(const UIObject& in_obj);
    UIObject& operator=(const CRef& in_ref);

private:
    UIObject* operator&() const;
    UIObject* operator&();
};

}  // namespace XSI

#endif
