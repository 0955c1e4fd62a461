// The operator callbacks the host calls by name for every VorlaneOp instance.
#pragma once
#include "host/sdk.h"

XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Define(XSI::CRef& in_ctxt);
XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Init(XSI::CRef& in_ctxt);
XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Update(XSI::CRef& in_ctxt);
XSIPLUGINCALLBACK XSI::CStatus VorlaneOp_Term(XSI::CRef& in_ctxt);
