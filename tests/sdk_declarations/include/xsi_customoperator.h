// CustomOperator.
#ifndef SDKDECL_XSI_CUSTOMOPERATOR_H
#define SDKDECL_XSI_CUSTOMOPERATOR_H
#include "xsi_operator.h"

namespace XSI {

// Extends Operator with an always-evaluate switch and a numeric debug level, each with a matching
// setter and getter. Ports, input values and muting come from the Operator base.
class SICPPSDKDECL CustomOperator : public Operator {
public:
    CustomOperator();
    ~CustomOperator();
    // Not explicit, so a CRef, such as the one ProjectItem::AddCustomOp returns, converts to a
    // CustomOperator by itself.
    CustomOperator(const CRef& in_ref);
    CustomOperator(const CustomOperator& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    CustomOperator& operator=(const CustomOperator& in_obj);
    CustomOperator& operator=(const CRef& in_ref);
    CStatus PutAlwaysEvaluate(bool in_bVal);
    bool GetAlwaysEvaluate() const;
    CStatus PutDebug(LONG in_level);
    LONG GetDebug() const;

private:
    CustomOperator* operator&() const;
    CustomOperator* operator&();
};

}  // namespace XSI

#endif
