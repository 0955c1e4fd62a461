// Runs a callback body so that no exception reaches the host.
#pragma once
#include "host/application.h"
#include "host/sdk.h"

namespace vorlane {

// The host calls through a C interface: an exception leaving it would end the host process.
template <typename Body>
XSI::CStatus RunGuarded(const wchar_t* failureMessage, XSI::CStatus failureStatus, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        try {
            App().LogMessage(failureMessage, XSI::siErrorMsg);
        } catch (...) {
        }
        return failureStatus;
    }
}

}  // namespace vorlane
