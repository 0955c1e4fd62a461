// Declaration macros, enumerations, and the two name constants the core library defines.
#ifndef SDKDECL_XSI_DECL_H
#define SDKDECL_XSI_DECL_H
#include "sicppsdk.h"

#if defined(unix)
#  define SICPPSDKDECL
#  define XSIDECL
#else
// Sets how library symbols are linked and fixes the numeric values that the other headers pass to
// and from the library. With unix defined both macros expand to nothing; otherwise they mark
// classes and data as DLL imports.
#  define SICPPSDKDECL __declspec(dllimport)
// Imported data needs this mark: unlike a function, a variable can't be reached through an import
// stub.
#  define XSIDECL __declspec(dllimport)
#endif

namespace XSI {

// Each severity is a separate bit, so several fit in one mask: siFatalMsg | siErrorMsg is 3.
typedef enum siSeverityType {
    siFatalMsg = 1, siErrorMsg = 2, siWarningMsg = 4, siInfoMsg = 8, siVerboseMsg = 16, siCommentMsg = 32
} siSeverityType;

// Single bits again: siAnimatable | siPersistable is 5. In C++ the | gives an integer, which needs
// a cast to become siCapabilities again.
typedef enum siCapabilities {
    siAnimatable = 1, siReadOnly = 2, siPersistable = 4, siNotInspectable = 8, siSilent = 16,
    siNotPresetPersistable = 128, siTexturable = 256, siKeyable = 2048, siNonKeyableVisible = 4096
} siCapabilities;

typedef enum siPortType { siPortInput = 0, siPortOutput = 1 } siPortType;

typedef enum siMenuAnchorPoints {
    siMenuUndefinedID = 0, siMenuTbDeformID = 25, siMenuTbAnimateDeformEnvelopeID = 210
} siMenuAnchorPoints;

typedef enum siEventID {
    siOnBeginSceneOpen = 542179330, siOnEndSceneOpen = 542179331, siOnBeginFileImport = 542179349,
    siOnEndFileImport = 542179350, siOnBeginRefModelModLoad = 542179364, siOnEndRefModelModLoad = 542179365
} siEventID;

// Also single bits, here with wide gaps: 262144 is bit 18 and 0x800000 is bit 23.
typedef enum siCommandCapabilities {
    siSupportsKeyAssignment = 8, siCannotBeUsedInBatch = 256, siUndoable = 262144, siNoLogging = 0x800000
} siCommandCapabilities;

// These are consecutive numbers, not bits, so they must not be combined with |.
typedef enum siConstructionMode {
    siConstructionModeModeling = 0, siConstructionModePrimaryShape = 1, siConstructionModeAnimation = 2,
    siConstructionModeSecondaryShape = 3, siConstructionModeDefault = 4
} siConstructionMode;

typedef enum siClassID {
    siUnknownClassID = 0, siSIObjectID = 1, siGeometryID = 22, siPolygonMeshID = 25, siParameterID = 44,
    siOperatorID = 53, siEnvelopeID = 54, siPrimitiveID = 55, siX3DObjectID = 72, siKinematicStateID = 86,
    siCustomOperatorID = 128, siEnvelopeWeightID = 168
} siClassID;

// Only declared here; the pointers themselves are variables defined in the library.
extern XSIDECL const wchar_t* siOperatorFilter;
extern XSIDECL const wchar_t* siOperatorFamily;

}  // namespace XSI

#endif
