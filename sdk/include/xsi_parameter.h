// Parameter and CParameterRefArray.
#pragma once
#include "xsi_decl.h"
#include "xsi_ref.h"
#include "xsi_siobject.h"
#include "xsi_value.h"

namespace XSI {

class Parameter;

// A list of parameters: looked up by script name, which hides GetItem(LONG).
class SICPPSDKDECL CParameterRefArray : public CRefArray {
public:
    CParameterRefArray();
    CParameterRefArray(const CParameterRefArray& in_array);
    ~CParameterRefArray();
    CParameterRefArray& operator=(const CParameterRefArray& in_array);
    // Not valid when there is no parameter of that script name.
    CRef GetItem(const CString& in_scriptName) const;
    void Add(const CRef& in_item);
    CValue GetValue(const CString& in_scriptName, double in_dFrame = DBL_MAX) const;
    CValue GetValue(LONG in_index, double in_dFrame = DBL_MAX) const;
    CStatus PutValue(const CString& in_scriptName, const CValue& in_val, double in_dFrame = DBL_MAX);
    CStatus PutValue(LONG in_index, const CValue& in_val, double in_dFrame = DBL_MAX);

private:
    [[maybe_unused]] void* m_pIndices;  // unused by the simulated host
};

class SICPPSDKDECL Parameter : public SIObject {
public:
    Parameter();
    ~Parameter();
    Parameter(const CRef& in_ref);
    Parameter(const Parameter& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Parameter& operator=(const Parameter& in_obj);
    Parameter& operator=(const CRef& in_ref);
    CValue GetValue(double in_dFrame = DBL_MAX) const;
    CStatus PutValue(const CValue& in_val, double in_dFrame = DBL_MAX);
    CStatus PutCapabilityFlag(siCapabilities in_capability, bool in_bVal);
    LONG GetCapabilities() const;
    CString GetScriptName() const;

protected:
    mutable CParameterRefArray m_paramArray;

private:
    Parameter* operator&() const;
    Parameter* operator&();
};

}  // namespace XSI
