// ProjectItem: a scene item with parameters and capabilities.
#pragma once
#include "xsi_decl.h"
#include "xsi_parameter.h"
#include "xsi_siobject.h"
#include "xsi_value.h"

namespace XSI {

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
    // A reference to the item's own list of its parameters (m_paramArray), refilled on every call.
    CParameterRefArray& GetParameters() const;
    Parameter GetParameter(const CString& in_scriptName) const;
    CValue GetParameterValue(const CString& in_scriptName, double in_dFrame = DBL_MAX) const;
    // Parameter::PutValue of the parameter of that script name; fails when there is none.
    CStatus PutParameterValue(const CString& in_scriptName, bool in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, double in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, float in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, short in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, LONG in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, LLONG in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, const CValue& in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, const CRef& in_val, double in_dFrame = DBL_MAX);
    CStatus PutParameterValue(const CString& in_scriptName, const CString& in_val, double in_dFrame = DBL_MAX);
    // The 3D object the item belongs to; not valid inside an operator's evaluation.
    X3DObject GetParent3DObject() const;
    // A custom operator of a registered type writing this item (a primitive), with `inputs`
    // connected in order, at the top of the region the construction mode names; invalid on failure.
    CRef AddCustomOp(const CString& in_type, const CRefArray& in_inputs = CRefArray(), const CString& in_name = L"",
                     siConstructionMode in_mode = siConstructionModeDefault, CStatus* out_status = 0);

protected:
    mutable CParameterRefArray m_paramArray;

private:
    ProjectItem* operator&() const;
    ProjectItem* operator&();
};

}  // namespace XSI
