// CTime: frames, and the other units at the simulated host's frame rate.
#include "xsi_time.h"

namespace XSI {
namespace {

// The simulated host's scenes run at film rate.
constexpr double kFramesPerSecond = 24.0;

double FramesPerUnit(CTime::Unit unit) {
    switch (unit) {
        case CTime::Hours: return kFramesPerSecond * 3600.0;
        case CTime::Minutes: return kFramesPerSecond * 60.0;
        case CTime::Seconds: return kFramesPerSecond;
        case CTime::Milliseconds: return kFramesPerSecond / 1000.0;
        default: return 1.0;
    }
}

}  // namespace

CTime::CTime() : m_frames(0.0) {}
CTime::CTime(double in_dTime) : m_frames(in_dTime) {}
double CTime::GetTime(Unit in_unit) const { return in_unit == Frames ? m_frames : m_frames / FramesPerUnit(in_unit); }
void CTime::PutTime(double in_dTime, Unit in_unit) { m_frames = in_unit == Frames ? in_dTime : in_dTime * FramesPerUnit(in_unit); }
double CTime::GetFrameRate() const { return kFramesPerSecond; }
CTime::operator double() const { return m_frames; }
bool CTime::operator==(const CTime& in_time) const { return m_frames == in_time.m_frames; }
bool CTime::operator!=(const CTime& in_time) const { return m_frames != in_time.m_frames; }
bool CTime::operator==(double in_dTime) const { return m_frames == in_dTime; }
bool CTime::operator!=(double in_dTime) const { return m_frames != in_dTime; }

}  // namespace XSI
