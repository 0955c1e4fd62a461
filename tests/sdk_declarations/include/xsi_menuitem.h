// MenuItem.
#ifndef SDKDECL_XSI_MENUITEM_H
#define SDKDECL_XSI_MENUITEM_H
#include "xsi_uiobject.h"

namespace XSI {

// Declares a handle for one menu entry, which can be given a command, a callback and a filter,
// each named by a string. This class adds setters only, so it offers no way to read them back.
class SICPPSDKDECL MenuItem : public UIObject {
public:
    MenuItem();
    ~MenuItem();
    MenuItem(const CRef& in_ref);
    MenuItem(const MenuItem& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    MenuItem& operator=(const MenuItem& in_obj);
    MenuItem& operator=(const CRef& in_ref);
    CStatus PutCommand(const CString& in_command);
    CStatus PutCallback(const CString& in_callback);
    CStatus PutFilter(const CString& in_filter);

private:
    MenuItem* operator&() const;
    MenuItem* operator&();
};

}  // namespace XSI

#endif
