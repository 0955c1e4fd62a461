// CTime: one opaque pointer, not a double (returned through memory); every member in the library.
#ifndef SDKDECL_XSI_TIME_H
#define SDKDECL_XSI_TIME_H
#include "xsi_decl.h"

namespace XSI {

// Declares a time value that can be built from a number, a unit and a frame format, and read back
// in a chosen unit.
class SICPPSDKDECL CTime {
public:
    enum Unit { Frames = 0, Hours = 1, Minutes = 2, Seconds = 3, Milliseconds = 4 };
    enum Format { NTSC = 0, PAL = 1, FILM = 2, CUSTOM = 3 };
    CTime();
    CTime(double in_dTime);
    CTime(double in_dTime, Format in_format, double in_dRate = 1.0);
    // Unit and Format are distinct enum types, so CTime(10.0, CTime::PAL) picks the constructor
    // above, and a unit must be followed by a format.
    CTime(double in_dTime, Unit in_unit, Format in_format, double in_dRate = 1.0);
    CTime(const CTime& in_time);
    ~CTime();
    CTime& operator=(const CTime& in_time);
    double GetTime(Unit in_unit = CTime::Frames) const;
    void PutTime(double in_dTime, Unit in_unit = CTime::Frames);
    double GetFrameRate() const;
    operator double() const;
    bool operator==(const CTime& in_time) const;
    bool operator!=(const CTime& in_time) const;
    // Without this overload, comparing with 5.0 would be ambiguous between making a CTime and
    // using operator double.
    bool operator==(double in_dTime) const;
    bool operator!=(double in_dTime) const;

private:
    void* m_pvoid;
};

}  // namespace XSI

#endif
