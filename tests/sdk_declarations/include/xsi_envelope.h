// Envelope.
#ifndef SDKDECL_XSI_ENVELOPE_H
#define SDKDECL_XSI_ENVELOPE_H
#include "xsi_operator.h"
#include "xsi_doublearray.h"

namespace XSI {

// Declares an operator handle that gives the deformers of an envelope and their weights at a given
// frame, either for all of them or for one X3DObject.
class CClusterPropertyElementArray;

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
    // The return type is only forward declared, so a caller must include its full definition. The
    // frame has no default here.
    CClusterPropertyElementArray GetWeights(double in_dFrame) const;
    CDoubleArray GetDeformerWeights(const X3DObject& in_deformer, double in_dFrame) const;

private:
    Envelope* operator&() const;
    Envelope* operator&();
};

}  // namespace XSI

#endif
