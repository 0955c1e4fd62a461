// CStatus: comparisons, and the host's text for a result code.
#include <cstdio>
#include "xsi_status.h"
#include "xsi_string.h"

namespace XSI {

CStatus::CStatus(Code in_code) : m_code(in_code) {}
// Going through ULONG keeps the bit pattern of a negative value: where LONG has 32 bits, -1
// becomes 0xFFFFFFFF.
CStatus::CStatus(LONG in_code) : m_code(static_cast<Code>(static_cast<ULONG>(in_code))) {}
CStatus::Code CStatus::GetCode() const { return m_code; }
// False is a success code too, so comparing with OK is a stricter test than calling this.
bool CStatus::Succeeded() const { return m_code == OK || m_code == False; }
void CStatus::PutCode(Code in_code) { m_code = in_code; }
CStatus& CStatus::operator=(Code in_code) {
    m_code = in_code;
    return *this;
}
bool CStatus::operator==(const CStatus& in_status) const { return m_code == in_status.m_code; }
bool CStatus::operator!=(const CStatus& in_status) const { return m_code != in_status.m_code; }
bool CStatus::operator==(Code in_code) const { return m_code == in_code; }
bool CStatus::operator!=(Code in_code) const { return m_code != in_code; }
// Lets the bare code stand on the left; it swaps the operands and uses the member comparison.
bool operator==(CStatus::Code in_code, const CStatus& in_status) { return in_status == in_code; }
bool operator!=(CStatus::Code in_code, const CStatus& in_status) { return in_status != in_code; }

CString CStatus::GetDescription() const {
    // Stays in place for a code that has no case below, so the description still carries the
    // number.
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
    // The longest text, "Unspecified failure", needs 33 bytes with the code and terminator;
    // snprintf would cut off a longer one instead of overrunning.
    char buffer[64];
    // The code is padded to eight hex digits: an unlisted 0x1234 reads "Unknown error
    // (0x00001234)".
    std::snprintf(buffer, sizeof buffer, "%s (0x%08X)", text, static_cast<unsigned>(m_code));
    return CString(buffer);
}

}  // namespace XSI
