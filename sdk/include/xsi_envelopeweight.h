// EnvelopeWeight: the envelope's per-point weights, one value column per deformer.
#pragma once
#include "xsi_clusterproperty.h"

namespace XSI {

class SICPPSDKDECL EnvelopeWeight : public ClusterProperty {
public:
    EnvelopeWeight();
    ~EnvelopeWeight();
    EnvelopeWeight(const CRef& in_ref);
    EnvelopeWeight(const EnvelopeWeight& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    EnvelopeWeight& operator=(const EnvelopeWeight& in_obj);
    EnvelopeWeight& operator=(const CRef& in_ref);
    CRefArray GetDeformers() const;  // in deformer order: value column k of each element

private:
    EnvelopeWeight* operator&() const;
    EnvelopeWeight* operator&();
};

}  // namespace XSI
