// Envelope: the host's own linear skinning operator.
#pragma once
#include "xsi_operator.h"

namespace XSI {

// A typed view that adds the deformer list to what Operator offers. Being an Operator, it can also
// be handed to FindConstructionRegion or CollectInputTargets.
class SICPPSDKDECL Envelope : public Operator {
public:
    Envelope();
    ~Envelope();
    Envelope(const CRef& in_ref);
    Envelope(const Envelope& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    Envelope& operator=(const Envelope& in_obj);
    Envelope& operator=(const CRef& in_ref);
    CRefArray GetDeformers() const;

private:
    Envelope* operator&() const;
    Envelope* operator&();
};

}  // namespace XSI
