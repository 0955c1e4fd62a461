// CStatus: the host's text for a result code.
#include <cstdio>
#include "xsi_status.h"
#include "xsi_string.h"

namespace XSI {

CString CStatus::GetDescription() const {
    const char* text = "Unknown error";
    switch (m_code) {
        case OK: text = "Success"; break;
        case False: text = "False"; break;
        case Fail: text = "Unspecified failure"; break;
        case InvalidArgument: text = "Invalid argument"; break;
        case AccessDenied: text = "Access denied"; break;
        case NotImpl: text = "Not implemented"; break;
        case MemberNotFound: text = "Member not found"; break;
        case OutOfMemory: text = "Out of memory"; break;
        case Unexpected: text = "Unexpected failure"; break;
        case Abort: text = "Aborted"; break;
        case BadVarType: text = "Bad variable type"; break;
        default: break;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s (0x%08X)", text, static_cast<unsigned>(m_code));
    return CString(buffer);
}

}  // namespace XSI
