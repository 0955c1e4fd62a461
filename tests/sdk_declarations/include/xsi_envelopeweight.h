// EnvelopeWeight.
#ifndef SDKDECL_XSI_ENVELOPEWEIGHT_H
#define SDKDECL_XSI_ENVELOPEWEIGHT_H
#include "xsi_clusterproperty.h"

namespace XSI {

// Declares a cluster property handle that adds one query to its base, the list of deformers. They
// come back as a CRefArray, so each must be wrapped in a typed class before use.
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
    CRefArray GetDeformers() const;

private:
    EnvelopeWeight* operator&() const;
    EnvelopeWeight* operator&();
};

}  // namespace XSI

#endif
