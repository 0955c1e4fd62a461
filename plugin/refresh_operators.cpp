// Scene refresh: every VorlaneOp's mesh sees its "subdloop" change and change back.
#include "plugin/refresh_operators.h"

#include "host/application.h"
#include "plugin/find_object_refs.h"

namespace vorlane {
namespace {

// The class id under which "FindObjects" lists the custom operators.
constexpr const wchar_t* kCustomOperatorClassId = L"{72936430-9B0C-4167-8CA7-C30FC2188BB9}";

}  // namespace

XSI::CStatus RefreshOperators() {
    const XSI::CRefArray operators = FindObjectRefs(L"", kCustomOperatorClassId);
    if (!operators.IsValid()) {
        App().LogMessage(L"There was a problem refreshing the operators", XSI::siErrorMsg);
        return XSI::CStatus::Fail;
    }
    for (LONG i = 0; i < operators.GetCount(); ++i) {
        const XSI::CustomOperator op(operators[i]);
        if (op.GetType() != XSI::CString(L"VorlaneOp")) continue;
        XSI::CRef primitiveRef;
        primitiveRef.Set(XSI::SIObject(op.GetParent()).GetFullName());
        const XSI::Primitive primitive(primitiveRef);
        if (primitive.GetType() != XSI::CString(L"polymsh")) continue;

        XSI::Parameter subdloop(primitive.GetParameters().GetItem(XSI::CString(L"subdloop")));
        const XSI::CValue value = subdloop.GetValue(DBL_MAX);
        subdloop.PutValue(XSI::CValue(!static_cast<bool>(value)), DBL_MAX);
        // The value as read, not its boolean form, so a number stays a number.
        subdloop.PutValue(value, DBL_MAX);
    }
    return XSI::CStatus::OK;
}

}  // namespace vorlane
