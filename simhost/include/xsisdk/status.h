// CStatus: the result code of every host call and plug-in callback.
#pragma once
#include "decl.h"

namespace XSI {

class CString;

class XSISDKIMPEXP CStatus {
public:
    enum Code : ULONG {
        OK = 0,
        False = 1,
        Fail = 0x80004005u,
        InvalidArgument = 0x80070057u,
        AccessDenied = 0x80070005u,
        NotImpl = 0x80004001u,
        MemberNotFound = 0x80020003u,
        OutOfMemory = 0x8007000Eu,
        Unexpected = 0x8000FFFFu
    };

    CStatus() : m_code(OK) {}
    CStatus(Code c) : m_code(c) {}
    explicit CStatus(ULONG c) : m_code(c) {}

    ULONG GetCode() const { return m_code; }
    bool Succeeded() const { return m_code == OK; }
    bool operator==(const CStatus& o) const { return m_code == o.m_code; }
    bool operator!=(const CStatus& o) const { return m_code != o.m_code; }
    bool operator==(Code c) const { return m_code == static_cast<ULONG>(c); }
    bool operator!=(Code c) const { return m_code != static_cast<ULONG>(c); }

    // The host's text for the code, e.g. "Invalid argument (0x80070057)".
    CString GetDescription() const;

private:
    ULONG m_code;
};

}  // namespace XSI
