// Shared declarations of the simulated SDK: export macro, integer types, host constants.
#pragma once
#include <cstdint>

#if defined(_WIN32)
#  if defined(SICPPSDK_BUILD)
#    define XSISDKIMPEXP __declspec(dllexport)
#  else
#    define XSISDKIMPEXP __declspec(dllimport)
#  endif
#else
#  define XSISDKIMPEXP __attribute__((visibility("default")))
#endif

namespace XSI {

typedef std::int32_t LONG;
typedef std::uint32_t ULONG;

// siSeverityType
enum siSeverityType : LONG { siFatalMsg = 1, siErrorMsg = 2, siWarningMsg = 4, siInfoMsg = 8, siVerboseMsg = 16 };

// siCapabilities (only the flags the plug-ins use)
enum siCapabilities : LONG { siNotAnimatable = 1, siReadOnly = 2, siPersistable = 4, siNotInspectable = 8 };

// siPortType
enum siPortType : LONG { siPortInput = 0, siPortOutput = 1 };

// siMenuAnchorPoints (the one anchor the plug-in uses; others are plain numbers)
enum siMenuAnchorPoints : LONG { siMenuTbDeformEnvelopeID = 210 };

// siEventID
enum siEventID : LONG { siOnEndSceneOpen = 542179331, siOnEndFileImport = 542179350 };

// siTimeUnit: the host counts time in frames.
enum siTimeUnit : LONG { siFrames = 0 };

// Filter and family names.
extern XSISDKIMPEXP const wchar_t* const siOperatorFilter;   // L"operator"
extern XSISDKIMPEXP const wchar_t* const siOperatorFamily;   // L"Operators"

}  // namespace XSI
