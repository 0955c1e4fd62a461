// The one line the plug-in logs when it is loaded.
#pragma once
#include "host/sdk.h"

namespace vorlane {

// "Vorlane v<major>.<minor> (<author>,<email>)", from the identity the host holds for the plug-in.
inline XSI::CString LoadBanner(XSI::LONG major, XSI::LONG minor, const XSI::CString& author,
                               const XSI::CString& email) {
    XSI::CString banner("Vorlane v");
    banner += XSI::CValue(static_cast<int>(major)).GetAsText();
    banner += XSI::CString(".");
    banner += XSI::CValue(static_cast<int>(minor)).GetAsText();
    banner += XSI::CString(" (");
    banner += author;
    banner += XSI::CString(",");
    banner += email;
    banner += XSI::CString(")");
    return banner;
}

}  // namespace vorlane
