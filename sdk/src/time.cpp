// CTime: frames, and the other units at the simulated host's frame rate.
#include <cstring>

#include "xsi_time.h"

namespace XSI {
namespace {

// The simulated host's scenes run at film rate.
constexpr double kFramesPerSecond = 24.0;

// Multiplying by this factor turns a unit into frames, and dividing turns frames back. Frames
// themselves and unlisted units use 1.
double FramesPerUnit(CTime::Unit unit) {
    switch (unit) {
        case CTime::Hours: return kFramesPerSecond * 3600.0;
        case CTime::Minutes: return kFramesPerSecond * 60.0;
        case CTime::Seconds: return kFramesPerSecond;
        case CTime::Milliseconds: return kFramesPerSecond / 1000.0;
        default: return 1.0;
    }
}

// The opaque pointer holds the frames' bits: a time needs nothing more.
double FramesIn(void* const& bits) {
    // Copying the bytes avoids reading a pointer object as a double, which the aliasing rules
    // forbid.
    double frames;
    std::memcpy(&frames, &bits, sizeof frames);
    return frames;
}
void* Bits(double frames) {
    void* bits = nullptr;
    std::memcpy(&bits, &frames, sizeof frames);
    return bits;
}
// With unequal sizes the copies above would overrun the smaller object or leave part of the larger
// one unset.
static_assert(sizeof(double) == sizeof(void*), "a time is kept in a pointer's bits");

}  // namespace

CTime::CTime() : m_pvoid(Bits(0.0)) {}
CTime::CTime(double in_dTime) : m_pvoid(Bits(in_dTime)) {}
// The pointer is copied as plain bits; it owns no memory, so the destructor has nothing to free.
CTime::CTime(const CTime& in_time) : m_pvoid(in_time.m_pvoid) {}
CTime::~CTime() {}
CTime& CTime::operator=(const CTime& in_time) {
    m_pvoid = in_time.m_pvoid;
    return *this;
}
// 48 frames read as seconds are 48 / 24 = 2.
double CTime::GetTime(Unit in_unit) const {
    return in_unit == Frames ? FramesIn(m_pvoid) : FramesIn(m_pvoid) / FramesPerUnit(in_unit);
}
void CTime::PutTime(double in_dTime, Unit in_unit) {
    // 500 milliseconds become 500 * 0.024 = 12 frames.
    m_pvoid = Bits(in_unit == Frames ? in_dTime : in_dTime * FramesPerUnit(in_unit));
}
double CTime::GetFrameRate() const { return kFramesPerSecond; }
CTime::operator double() const { return FramesIn(m_pvoid); }
// Compares numbers, not bits, so 0.0 equals -0.0.
bool CTime::operator==(const CTime& in_time) const { return FramesIn(m_pvoid) == FramesIn(in_time.m_pvoid); }
bool CTime::operator!=(const CTime& in_time) const { return !(*this == in_time); }
bool CTime::operator==(double in_dTime) const { return FramesIn(m_pvoid) == in_dTime; }
bool CTime::operator!=(double in_dTime) const { return !(*this == in_dTime); }

}  // namespace XSI
