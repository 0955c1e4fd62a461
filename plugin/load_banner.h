// The one line the plug-in logs when it is loaded.
#pragma once
#include "host/sdk.h"

namespace vorlane {

// "Vorlane v<major>.<minor> (<author>,<email>)", from the identity the host holds for the plug-in.
inline XSI::CString LoadBanner(LONG major, LONG minor, const XSI::CString& author,
                               const XSI::CString& email) {
    XSI::CString banner(L"Vorlane v");
    banner += XSI::CValue(major).GetAsText();
    banner += L".";
    banner += XSI::CValue(minor).GetAsText();
    banner += L" (";
    banner += author;
    banner += L",";
    banner += email;
    banner += L")";
    return banner;
}

}  // namespace vorlane
