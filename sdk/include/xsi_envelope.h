// Envelope: the host's own linear skinning operator.
#pragma once
#include "xsi_operator.h"

namespace XSI {

class CClusterPropertyElementArray;
class CDoubleArray;
class X3DObject;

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
    // The weight property's elements, in percent, one value per deformer (the same at every frame here).
    CClusterPropertyElementArray GetWeights(double in_dFrame) const;
    // Per point, the weight of that deformer; empty for an object that is not one of the deformers.
    CDoubleArray GetDeformerWeights(const X3DObject& in_deformer, double in_dFrame) const;

private:
    Envelope* operator&() const;
    Envelope* operator&();
};

}  // namespace XSI
