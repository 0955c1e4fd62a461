// Selection.
#ifndef SDKDECL_XSI_SELECTION_H
#define SDKDECL_XSI_SELECTION_H
#include "xsi_base.h"

namespace XSI {

// Declares read access to a list of selected references by index, name or whole array, plus
// clearing it.
class SICPPSDKDECL Selection : public CBase {
public:
    Selection();
    ~Selection();
    Selection(const CRef& in_ref);
    Selection(const Selection& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Selection& operator=(const Selection& in_obj);
    Selection& operator=(const CRef& in_ref);
    LONG GetCount() const;
    CRef GetItem(LONG in_index) const;
    CRef GetItem(const CString& in_name) const;
    // Not const, so a const object needs GetItem; the CRef comes back by value, and assigning to
    // it replaces only the temporary.
    CRef operator[](LONG in_index);
    CRefArray GetArray();
    CStatus Clear();

private:
    Selection* operator&() const;
    Selection* operator&();
};

}  // namespace XSI

#endif
