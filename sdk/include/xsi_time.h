// CTime: a time value of the host, kept in frames.
#pragma once
#include "xsi_decl.h"

namespace XSI {

// One opaque pointer, copied and destroyed by the library (so returned through memory).
class SICPPSDKDECL CTime {
public:
    enum Unit { Frames = 0, Hours = 1, Minutes = 2, Seconds = 3, Milliseconds = 4 };
    enum Format { NTSC = 0, PAL = 1, FILM = 2, CUSTOM = 3 };

    CTime();
    CTime(double in_dTime);  // in frames
    CTime(const CTime& in_time);
    ~CTime();
    CTime& operator=(const CTime& in_time);
    double GetTime(Unit in_unit = CTime::Frames) const;
    void PutTime(double in_dTime, Unit in_unit = CTime::Frames);
    double GetFrameRate() const;  // frames per second
    operator double() const;
    bool operator==(const CTime& in_time) const;
    bool operator!=(const CTime& in_time) const;
    bool operator==(double in_dTime) const;
    bool operator!=(double in_dTime) const;

private:
    void* m_pvoid;
};

}  // namespace XSI
