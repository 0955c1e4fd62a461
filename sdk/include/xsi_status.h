// CStatus: the result code of every host call and plug-in callback.
#pragma once
#include "xsi_decl.h"

namespace XSI {

class CString;

// Four bytes and trivially copyable; every member is library code, none is inline.
class SICPPSDKDECL CStatus {
public:
    enum Code {
        Undefined = 0xFFFFFFFF,
        OK = 0,
        False = 1,
        Fail = 0x80004005,
        InvalidArgument = 0x80070057,
        OutOfMemory = 0x8007000E,
        AccessDenied = 0x80070005,
        Unexpected = 0x8000FFFF,
        NotImpl = 0x80004001,
        MemberNotFound = 0x80020003,
        Abort = 0x80004004,
        BadVarType = 0x80020008
    };

    CStatus(Code in_code = OK);
    CStatus(LONG in_code);

    Code GetCode() const;
    // OK and False both count as success.
    bool Succeeded() const;
    void PutCode(Code in_code);
    CString GetDescription() const;  // the host's text for the code, e.g. "Invalid argument (0x80070057)"

    CStatus& operator=(Code in_code);
    bool operator==(const CStatus& in_status) const;
    bool operator!=(const CStatus& in_status) const;
    bool operator==(Code in_code) const;
    bool operator!=(Code in_code) const;

private:
    Code m_code;
};

SICPPSDKDECL bool operator==(CStatus::Code in_code, const CStatus& in_status);
SICPPSDKDECL bool operator!=(CStatus::Code in_code, const CStatus& in_status);

}  // namespace XSI
