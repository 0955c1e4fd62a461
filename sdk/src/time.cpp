// CTime: a time in frames of a format (a frame rate), and the other units at that rate. Its
// storage comes from a free list, so that the time of every evaluation costs no allocation.
#include "pooled.h"
#include "runtime.h"
#include "xsi_time.h"

namespace XSI {
namespace {

// A format matters only through its frame rate, so a time keeps the rate.
struct TimeData {
    double frames;
    double framesPerSecond;
};

// The rate only counts for CUSTOM; the others have their own.
double FramesPerSecond(CTime::Format format, double customRate) {
    switch (format) {
        case CTime::NTSC: return 29.97;
        case CTime::PAL: return 25.0;
        case CTime::FILM: return 24.0;
        default: return customRate;
    }
}

double SecondsPerUnit(CTime::Unit unit) {
    switch (unit) {
        case CTime::Hours: return 3600.0;
        case CTime::Minutes: return 60.0;
        case CTime::Seconds: return 1.0;
        case CTime::Milliseconds: return 0.001;
        default: return 0.0;  // frames: no conversion
    }
}

double ToFrames(double time, CTime::Unit unit, double framesPerSecond) {
    return unit == CTime::Frames ? time : time * SecondsPerUnit(unit) * framesPerSecond;
}

using simhost::detail::Pooled;

const TimeData& DataOf(void* p) { return *static_cast<const TimeData*>(p); }
TimeData& MutableDataOf(void* p) { return *static_cast<TimeData*>(p); }

void* NewTime(double frames, double framesPerSecond) { return Pooled<TimeData>::New(TimeData{frames, framesPerSecond}); }

// The simulated host's scenes run at film rate.
void* SceneTime(double frames) { return NewTime(frames, FramesPerSecond(CTime::FILM, 0.0)); }

}  // namespace

CTime::CTime() : m_pvoid(SceneTime(simhost::detail::RT().currentFrame)) {}
CTime::CTime(double in_dTime) : m_pvoid(SceneTime(in_dTime)) {}
CTime::CTime(double in_dTime, Format in_format, double in_dRate)
    : m_pvoid(NewTime(in_dTime, FramesPerSecond(in_format, in_dRate))) {}
CTime::CTime(double in_dTime, Unit in_unit, Format in_format, double in_dRate) : CTime(0.0, in_format, in_dRate) {
    PutTime(in_dTime, in_unit);
}
CTime::CTime(const CTime& in_time) : m_pvoid(Pooled<TimeData>::New(DataOf(in_time.m_pvoid))) {}
CTime::~CTime() { Pooled<TimeData>::Delete(static_cast<TimeData*>(m_pvoid)); }
CTime& CTime::operator=(const CTime& in_time) {
    MutableDataOf(m_pvoid) = DataOf(in_time.m_pvoid);
    return *this;
}
double CTime::GetTime(Unit in_unit) const {
    const TimeData& t = DataOf(m_pvoid);
    return in_unit == Frames ? t.frames : t.frames / t.framesPerSecond / SecondsPerUnit(in_unit);
}
void CTime::PutTime(double in_dTime, Unit in_unit) {
    TimeData& t = MutableDataOf(m_pvoid);
    t.frames = ToFrames(in_dTime, in_unit, t.framesPerSecond);
}
double CTime::GetFrameRate() const { return DataOf(m_pvoid).framesPerSecond; }
CTime::operator double() const { return DataOf(m_pvoid).frames; }
// The same instant: the same frame at the same rate, else the same second.
bool CTime::operator==(const CTime& in_time) const {
    const TimeData& a = DataOf(m_pvoid);
    const TimeData& b = DataOf(in_time.m_pvoid);
    return a.framesPerSecond == b.framesPerSecond ? a.frames == b.frames
                                                  : a.frames / a.framesPerSecond == b.frames / b.framesPerSecond;
}
bool CTime::operator!=(const CTime& in_time) const { return !(*this == in_time); }
bool CTime::operator==(double in_dTime) const { return DataOf(m_pvoid).frames == in_dTime; }
bool CTime::operator!=(double in_dTime) const { return !(*this == in_dTime); }

}  // namespace XSI
