// Command.
#ifndef SDKDECL_XSI_COMMAND_H
#define SDKDECL_XSI_COMMAND_H
#include "xsi_siobject.h"

namespace XSI {

// Declares a handle, built or assigned from a CRef, through which callers read and write a
// description and boolean flags picked by number. Both getters are non-const, so a const Command
// can't be queried for either.
class SICPPSDKDECL Command : public SIObject {
public:
    Command();
    ~Command();
    Command(const CRef& in_ref);
    Command(const Command& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Command& operator=(const Command& in_obj);
    Command& operator=(const CRef& in_ref);
    CStatus PutDescription(const CString& in_description);
    CString GetDescription();
    CStatus SetFlag(LONG in_flag, bool in_bVal);
    bool GetFlag(LONG in_flag);

private:
    // Private overloads make &command a compile error outside the class, so pass a Command by
    // reference.
    Command* operator&() const;
    Command* operator&();
};

}  // namespace XSI

#endif
