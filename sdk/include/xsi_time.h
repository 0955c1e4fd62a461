// CTime: a time value of the host, in frames of a format.
#pragma once
#include "xsi_decl.h"

namespace XSI {

// One opaque pointer, copied and destroyed by the library (so returned through memory).
class SICPPSDKDECL CTime {
public:
    enum Unit { Frames = 0, Hours = 1, Minutes = 2, Seconds = 3, Milliseconds = 4 };
    enum Format { NTSC = 0, PAL = 1, FILM = 2, CUSTOM = 3 };

    // The scene's current time, in the scene's format.
    CTime();
    CTime(double in_dTime);  // frames in the scene's format
    // Frames (or a time in `in_unit`) at the format's rate; `in_dRate` frames per second for CUSTOM only.
    CTime(double in_dTime, Format in_format, double in_dRate = 1.0);
    CTime(double in_dTime, Unit in_unit, Format in_format, double in_dRate = 1.0);
    CTime(const CTime& in_time);
    ~CTime();
    CTime& operator=(const CTime& in_time);
    double GetTime(Unit in_unit = CTime::Frames) const;
    void PutTime(double in_dTime, Unit in_unit = CTime::Frames);
    double GetFrameRate() const;  // frames per second: NTSC 29.97, PAL 25, FILM 24
    // Equal: the same frame at the same rate, else the same instant.
    operator double() const;
    bool operator==(const CTime& in_time) const;
    bool operator!=(const CTime& in_time) const;
    bool operator==(double in_dTime) const;
    bool operator!=(double in_dTime) const;

private:
    void* m_pvoid;
};

}  // namespace XSI
