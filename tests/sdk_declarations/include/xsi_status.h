// CStatus (four bytes, trivially copyable; every member in the library).
#ifndef SDKDECL_XSI_STATUS_H
#define SDKDECL_XSI_STATUS_H
#include "xsi_decl.h"

namespace XSI {

// Wraps a result code that SDK calls return, comparable with a plain code on either side. CString
// is only named, because xsi_string.h includes this header; callers of GetDescription need that
// one too.
class CString;

class SICPPSDKDECL CStatus {
public:
    // Codes with the top bit set are negative as a signed 32-bit number: Fail, 0x80004005, is
    // -2147467259, whereas False is 1.
    enum Code {
        Undefined = 0xFFFFFFFF, OK = 0, False = 1, Fail = 0x80004005, InvalidArgument = 0x80070057,
        OutOfMemory = 0x8007000E, AccessDenied = 0x80070005, Unexpected = 0x8000FFFF, NotImpl = 0x80004001,
        MemberNotFound = 0x80020003, Abort = 0x80004004, BadVarType = 0x80020008
    };
    CStatus(Code in_code = OK);
    CStatus(LONG in_code);
    Code GetCode() const;
    bool Succeeded() const;
    void PutCode(Code in_code);
    CString GetDescription() const;
    CStatus& operator=(Code in_code);
    bool operator==(const CStatus& in_status) const;
    bool operator!=(const CStatus& in_status) const;
    bool operator==(Code in_code) const;
    bool operator!=(Code in_code) const;

private:
    Code m_code;
};

// A member operator cannot take a bare Code on its left, hence these free functions.
bool operator==(CStatus::Code in_code, const CStatus& in_status);
bool operator!=(CStatus::Code in_code, const CStatus& in_status);

}  // namespace XSI

#endif
