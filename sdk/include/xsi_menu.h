// Menu: a menu a plug-in fills in its init callback.
#pragma once
#include "xsi_menuitem.h"

namespace XSI {

// Fills a menu entry by entry: commands and callbacks are given by name, not by pointer, and each
// new entry comes back through out_item; a separator hands none back.
class SICPPSDKDECL Menu : public MenuItem {
public:
    Menu();
    ~Menu();
    Menu(const CRef& in_ref);
    Menu(const Menu& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Menu& operator=(const Menu& in_obj);
    Menu& operator=(const CRef& in_ref);
    CStatus AddCommandItem(const CString& in_label, const CString& in_command, MenuItem& out_item);
    CStatus AddCallbackItem(const CString& in_label, const CString& in_callback, MenuItem& out_item);
    CStatus AddSeparatorItem();
    CStatus PutFilter(const CString& in_filter);

private:
    // Private, so outside code cannot take a view's address with &.
    Menu* operator&() const;
    Menu* operator&();
};

}  // namespace XSI
