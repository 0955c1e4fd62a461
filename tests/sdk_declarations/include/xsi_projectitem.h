// ProjectItem: holds the cache of parameters that GetParameters answers by reference.
#ifndef SDKDECL_XSI_PROJECTITEM_H
#define SDKDECL_XSI_PROJECTITEM_H
#include "xsi_decl.h"
#include "xsi_siobject.h"
#include "xsi_value.h"
#include "xsi_parameter.h"

namespace XSI {

// Declares the base handle for operators, primitives and properties, covering capabilities,
// families, parameters and the attaching of custom operators. Parameters can be reached as a whole
// array, one at a time, or directly by value.
class X3DObject;

class SICPPSDKDECL ProjectItem : public SIObject {
public:
    ProjectItem();
    ~ProjectItem();
    ProjectItem(const CRef& in_ref);
    ProjectItem(const ProjectItem& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    ProjectItem& operator=(const ProjectItem& in_obj);
    ProjectItem& operator=(const CRef& in_ref);
    CStatus PutCapabilityFlag(siCapabilities in_capability, bool in_bVal);
    siCapabilities GetCapabilities() const;
    bool BelongsTo(const CString& in_family) const;
    CString GetFamilies() const;
    // Yields a non-const reference even from a const item. Don't keep it longer than the item,
    // whose cache it refers to.
    CParameterRefArray& GetParameters() const;
    Parameter GetParameter(const CString& in_scriptName) const;
    CValue GetParameterValue(const CString& in_scriptName, double in_dFrame = DBL_MAX) const;
    // The argument's type picks the overload. A wide string literal goes to this bool version,
    // because a pointer converts to bool before a CString is constructed, so wrap text in CString.
    CStatus PutParameterValue(const CString& in_scriptName, bool in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, double in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, float in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, short in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, LONG in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, LLONG in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, const CValue& in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, const CRef& in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, const CString& in_val, double in_dFrame = DBL_MAX);
    X3DObject GetParent3DObject() const;
    // Only the type is required; the mode defaults to siConstructionModeDefault. The status is an
    // optional pointer because the return value is already taken by the new operator's CRef.
    CRef AddCustomOp(const CString& in_type, const CRefArray& in_inputs = CRefArray(), const CString& in_name = L"",
                     siConstructionMode in_mode = siConstructionModeDefault, CStatus* out_pStatus = 0);

private:
    ProjectItem* operator&() const;
    ProjectItem* operator&();

protected:
    // Mutable because GetParameters is const yet hands it out for writing.
    mutable CParameterRefArray m_paramArray;
};

}  // namespace XSI

#endif
