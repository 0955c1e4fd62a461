// CStatus: the result code of every host call and plug-in callback.
#pragma once
#include "xsi_decl.h"

namespace XSI {

class CString;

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

    CStatus(Code in_code = OK) : m_code(in_code) {}
    CStatus(LONG in_code) : m_code(static_cast<Code>(static_cast<ULONG>(in_code))) {}

    Code GetCode() const { return m_code; }
    // OK and False both count as success.
    bool Succeeded() const { return m_code == OK || m_code == False; }
    void PutCode(Code in_code) { m_code = in_code; }
    CString GetDescription() const;  // the host's text for the code, e.g. "Invalid argument (0x80070057)"

    CStatus& operator=(Code in_code) { m_code = in_code; return *this; }
    bool operator==(const CStatus& in_status) const { return m_code == in_status.m_code; }
    bool operator!=(const CStatus& in_status) const { return m_code != in_status.m_code; }
    bool operator==(Code in_code) const { return m_code == in_code; }
    bool operator!=(Code in_code) const { return m_code != in_code; }

private:
    Code m_code;
};

inline bool operator==(CStatus::Code in_code, const CStatus& in_status) { return in_status == in_code; }
inline bool operator!=(CStatus::Code in_code, const CStatus& in_status) { return in_status != in_code; }

}  // namespace XSI
