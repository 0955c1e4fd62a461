// CTime: a time value of the host, in frames.
#pragma once
#include "decl.h"

namespace XSI {

class XSISDKIMPEXP CTime {
public:
    CTime() = default;
    explicit CTime(double frames) : m_frames(frames) {}
    // The time in the given unit; unit 0 (siFrames) is the only one the host keeps.
    double GetTime(LONG unit = siFrames) const { (void)unit; return m_frames; }
    void PutTime(double frames) { m_frames = frames; }

private:
    double m_frames = 0.0;
};

}  // namespace XSI
