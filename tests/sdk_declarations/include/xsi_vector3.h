// CVector3 (three doubles; all inline as in the real header but the normalisation, with
// user-provided copy and destructor) and CVector3Array (one opaque pointer, every member in the
// library, no raw-array access), which the real SDK declares here too.
#ifndef SDKDECL_XSI_VECTOR3_H
#define SDKDECL_XSI_VECTOR3_H
#include <math.h>
#include "xsi_decl.h"
#include "xsi_status.h"
#include "xsi_matrix4.h"

namespace XSI {
namespace MATH {

// Implements three-component vector arithmetic, mostly inline, and declares an array of such
// vectors whose members live in the library. Operations that produce a vector compute from their
// operands and store through Set, which returns this vector so that calls can be chained. The
// InPlace forms pass *this as an operand to the general form, and the compound operators forward
// to the InPlace forms. This relies on results being complete before a component is overwritten.
// CTransformation is only passed by reference, so the forward declaration is enough.
class CTransformation;

class SICPPSDKDECL CVector3 {
public:
    SICPPSDK_INLINE CVector3();
    SICPPSDK_INLINE CVector3(double in_dX, double in_dY, double in_dZ);
    SICPPSDK_INLINE CVector3(const CVector3& in_vector3);
    SICPPSDK_INLINE ~CVector3();
    SICPPSDK_INLINE CVector3& operator=(const CVector3& in_vector3);

    SICPPSDK_INLINE double GetX() const;
    SICPPSDK_INLINE double GetY() const;
    SICPPSDK_INLINE double GetZ() const;
    SICPPSDK_INLINE CVector3& PutX(double in_dVal);
    SICPPSDK_INLINE CVector3& PutY(double in_dVal);
    SICPPSDK_INLINE CVector3& PutZ(double in_dVal);
    SICPPSDK_INLINE void Get(double& io_dX, double& io_dY, double& io_dZ) const;
    SICPPSDK_INLINE CVector3& Set(double in_dX, double in_dY, double in_dZ);
    SICPPSDK_INLINE CVector3& PutNull();
    // Returns a copy of the component, so v[0] = 1.0 does not compile; writing goes through PutX,
    // PutY, PutZ or Set.
    SICPPSDK_INLINE double operator[](const short in_sIndex) const;
    SICPPSDK_INLINE CVector3& MulByMatrix4(const CVector3& in_vector3, const CMatrix4& in_matrix4);
    SICPPSDK_INLINE CVector3& MulByMatrix4InPlace(const CMatrix4& in_matrix4);
    CVector3& MulByTransformation(const CVector3& in_vector3, const CTransformation& in_transformation);
    SICPPSDK_INLINE CVector3& MulByTransformationInPlace(const CTransformation& in_transformation);
    SICPPSDK_INLINE CVector3& Add(const CVector3& in_vector3A, const CVector3& in_vector3B);
    SICPPSDK_INLINE CVector3& AddInPlace(const CVector3& in_vector3);
    SICPPSDK_INLINE CVector3& Sub(const CVector3& in_vector3A, const CVector3& in_vector3B);
    SICPPSDK_INLINE CVector3& SubInPlace(const CVector3& in_vector3);
    SICPPSDK_INLINE CVector3& Scale(double in_dAlpha, const CVector3& in_vector3);
    SICPPSDK_INLINE CVector3& ScaleInPlace(double in_dAlpha);
    SICPPSDK_INLINE CVector3& Negate(const CVector3& in_vector3);
    SICPPSDK_INLINE CVector3& NegateInPlace();
    SICPPSDK_INLINE CVector3& operator+=(const CVector3& in_vector3);
    SICPPSDK_INLINE CVector3& operator-=(const CVector3& in_vector3);
    SICPPSDK_INLINE CVector3& operator*=(const double& in_dAlpha);
    SICPPSDK_INLINE CVector3& LinearlyInterpolate(const CVector3& in_vector3A, const CVector3& in_vector3B, double in_dAlpha);
    SICPPSDK_INLINE double Dot(const CVector3& in_vector3) const;
    SICPPSDK_INLINE CVector3& Cross(const CVector3& in_vector3A, const CVector3& in_vector3B);
    SICPPSDK_INLINE double GetLength() const;
    SICPPSDK_INLINE double GetLengthSquared() const;
    // This and the next four functions have no body in the header, and neither has
    // MulByTransformation, so code that calls them must link with the library.
    CStatus NormalizeInPlace();
    CStatus Normalize(const CVector3& in_vector3);
    double GetAngle(const CVector3& in_vector3) const;
    CVector3& Absolute(const CVector3& in_vector3);
    CVector3& AbsoluteInPlace();
    SICPPSDK_INLINE bool Equals(const CVector3& in_vector3) const;
    SICPPSDK_INLINE bool operator==(const CVector3& in_vector3) const;
    SICPPSDK_INLINE bool operator!=(const CVector3& in_vector3) const;
    SICPPSDK_INLINE bool EpsilonEquals(const CVector3& in_vector3, double in_dEpsilon) const;

private:
    // Three doubles and no vptr make 24 bytes. Inline code compiled into callers uses these
    // offsets, so the order and types must match the library's.
    double m_dX, m_dY, m_dZ;
};

class SICPPSDKDECL CVector3Array {
public:
    // Doubles as the default constructor and, not being explicit, lets a LONG convert implicitly
    // to an array.
    CVector3Array(LONG in_size = 0);
    CVector3Array(const CVector3Array& in_array);
    ~CVector3Array();
    CVector3Array& operator=(const CVector3Array& in_array);
    LONG GetCount() const;
    CStatus Add(const CVector3& in_item);
    CStatus Clear();
    CStatus Resize(LONG in_size);
    const CVector3& operator[](LONG in_index) const;
    CVector3& operator[](LONG in_index);
    bool operator==(const CVector3Array& in_array) const;
    bool operator!=(const CVector3Array& in_array) const;

private:
    void* m_ptr;
};

// A default vector is the zero vector, not uninitialised storage.
SICPPSDK_INLINE CVector3::CVector3() : m_dX(0.0), m_dY(0.0), m_dZ(0.0) {}

SICPPSDK_INLINE CVector3::CVector3(double in_dX, double in_dY, double in_dZ) : m_dX(in_dX), m_dY(in_dY), m_dZ(in_dZ) {}

// The members are uninitialised until Get writes all three. Because this copy and the destructor
// are user-provided, the class is not trivially copyable, which affects how it is passed by value;
// defaulting them inside the class would change that.
SICPPSDK_INLINE CVector3::CVector3(const CVector3& in_vector3) { in_vector3.Get(m_dX, m_dY, m_dZ); }

SICPPSDK_INLINE CVector3::~CVector3() {}

// Self-assignment needs no check: each component is just written back to itself.
SICPPSDK_INLINE CVector3& CVector3::operator=(const CVector3& in_vector3) {
    in_vector3.Get(m_dX, m_dY, m_dZ);
    return *this;
}

SICPPSDK_INLINE double CVector3::GetX() const { return m_dX; }
SICPPSDK_INLINE double CVector3::GetY() const { return m_dY; }
SICPPSDK_INLINE double CVector3::GetZ() const { return m_dZ; }

// Returning *this allows chains such as v.PutX(1.0).PutY(2.0).
SICPPSDK_INLINE CVector3& CVector3::PutX(double in_dVal) {
    m_dX = in_dVal;
    return *this;
}
SICPPSDK_INLINE CVector3& CVector3::PutY(double in_dVal) {
    m_dY = in_dVal;
    return *this;
}
SICPPSDK_INLINE CVector3& CVector3::PutZ(double in_dVal) {
    m_dZ = in_dVal;
    return *this;
}

// Despite the io_ prefix, the incoming values are never read. Copying and assignment depend on all
// three being written.
SICPPSDK_INLINE void CVector3::Get(double& io_dX, double& io_dY, double& io_dZ) const {
    io_dX = m_dX;
    io_dY = m_dY;
    io_dZ = m_dZ;
}

// The parameters are by value, so they already hold finished results when the first member is
// written. Inside the class, Set(m_dY, m_dX, m_dZ) therefore swaps x and y correctly; with
// reference parameters, y would receive the new x.
SICPPSDK_INLINE CVector3& CVector3::Set(double in_dX, double in_dY, double in_dZ) {
    m_dX = in_dX;
    m_dY = in_dY;
    m_dZ = in_dZ;
    return *this;
}

// The row vector (x, y, z, 1) times the matrix, divided by the resulting w whatever it is (w = 0
// gives inf or NaN). Every sum is formed before anything is written, so the vector may be this one.
SICPPSDK_INLINE CVector3& CVector3::MulByMatrix4(const CVector3& in_vector3, const CMatrix4& in_matrix4) {
    // With an identity upper 3x3 part, a last row of (10, 20, 30, 1) and a zero rest of the last
    // column, (1, 2, 3) becomes (11, 22, 33). If the corner value is 2 instead of 1, w is 2 and
    // the result is (5.5, 11, 16.5).
    const double x = in_vector3.m_dX, y = in_vector3.m_dY, z = in_vector3.m_dZ;
    // The parentheses spell out the order of addition. Floating-point sums are not associative, so
    // regrouping the terms can change the last bits of the result.
    const double px = ((x * in_matrix4.GetValue(0, 0) + y * in_matrix4.GetValue(1, 0)) + z * in_matrix4.GetValue(2, 0)) +
                      in_matrix4.GetValue(3, 0);
    const double py = ((x * in_matrix4.GetValue(0, 1) + y * in_matrix4.GetValue(1, 1)) + z * in_matrix4.GetValue(2, 1)) +
                      in_matrix4.GetValue(3, 1);
    const double pz = ((x * in_matrix4.GetValue(0, 2) + y * in_matrix4.GetValue(1, 2)) + z * in_matrix4.GetValue(2, 2)) +
                      in_matrix4.GetValue(3, 2);
    // For a last column of (0, 0, 0, 1) and finite coordinates, w is 1 and the division changes
    // nothing.
    const double w = ((x * in_matrix4.GetValue(0, 3) + y * in_matrix4.GetValue(1, 3)) + z * in_matrix4.GetValue(2, 3)) +
                     in_matrix4.GetValue(3, 3);
    return Set(px / w, py / w, pz / w);
}

SICPPSDK_INLINE CVector3& CVector3::MulByMatrix4InPlace(const CMatrix4& in_matrix4) { return MulByMatrix4(*this, in_matrix4); }

// Through the library's MulByTransformation.
SICPPSDK_INLINE CVector3& CVector3::MulByTransformationInPlace(const CTransformation& in_transformation) {
    // Hands the same object over as both source and destination, so it depends on the library
    // function allowing that.
    return MulByTransformation(*this, in_transformation);
}

SICPPSDK_INLINE CVector3& CVector3::PutNull() { return Set(0.0, 0.0, 0.0); }

// DBL_MAX out of range.
SICPPSDK_INLINE double CVector3::operator[](const short in_sIndex) const {
    // Negative indices also fall through to DBL_MAX. For (4, 5, 6), index 1 gives 5 while 3 and -1
    // give DBL_MAX, which is a finite number, so a NaN or infinity test does not catch it.
    return in_sIndex == 0 ? m_dX : in_sIndex == 1 ? m_dY : in_sIndex == 2 ? m_dZ : DBL_MAX;
}

// Replaces this vector with A + B; its old value counts only if it is also passed as an operand,
// as AddInPlace does.
SICPPSDK_INLINE CVector3& CVector3::Add(const CVector3& in_vector3A, const CVector3& in_vector3B) {
    return Set(in_vector3A.m_dX + in_vector3B.m_dX, in_vector3A.m_dY + in_vector3B.m_dY, in_vector3A.m_dZ + in_vector3B.m_dZ);
}

SICPPSDK_INLINE CVector3& CVector3::AddInPlace(const CVector3& in_vector3) { return Add(*this, in_vector3); }

// The order matters: (5, 5, 5) and (1, 2, 3) give (4, 3, 2). SubInPlace puts *this first, so it
// subtracts the argument from this vector.
SICPPSDK_INLINE CVector3& CVector3::Sub(const CVector3& in_vector3A, const CVector3& in_vector3B) {
    return Set(in_vector3A.m_dX - in_vector3B.m_dX, in_vector3A.m_dY - in_vector3B.m_dY, in_vector3A.m_dZ - in_vector3B.m_dZ);
}

SICPPSDK_INLINE CVector3& CVector3::SubInPlace(const CVector3& in_vector3) { return Sub(*this, in_vector3); }

SICPPSDK_INLINE CVector3& CVector3::Scale(double in_dAlpha, const CVector3& in_vector3) {
    return Set(in_dAlpha * in_vector3.m_dX, in_dAlpha * in_vector3.m_dY, in_dAlpha * in_vector3.m_dZ);
}

SICPPSDK_INLINE CVector3& CVector3::ScaleInPlace(double in_dAlpha) { return Scale(in_dAlpha, *this); }

// A component of 0.0 becomes -0.0, which still compares equal to 0.0 in Equals.
SICPPSDK_INLINE CVector3& CVector3::Negate(const CVector3& in_vector3) {
    return Set(-in_vector3.m_dX, -in_vector3.m_dY, -in_vector3.m_dZ);
}

SICPPSDK_INLINE CVector3& CVector3::NegateInPlace() { return Negate(*this); }

SICPPSDK_INLINE CVector3& CVector3::operator+=(const CVector3& in_vector3) { return AddInPlace(in_vector3); }

SICPPSDK_INLINE CVector3& CVector3::operator-=(const CVector3& in_vector3) { return SubInPlace(in_vector3); }

// The factor arrives by reference but is copied into ScaleInPlace's by-value parameter, so it
// stays fixed while the components are written.
SICPPSDK_INLINE CVector3& CVector3::operator*=(const double& in_dAlpha) { return ScaleInPlace(in_dAlpha); }

SICPPSDK_INLINE CVector3& CVector3::LinearlyInterpolate(const CVector3& in_vector3A, const CVector3& in_vector3B,
                                                        double in_dAlpha) {
    // The weight is not clamped. Between 2 and 10, a weight of 0.25 gives 1.5 + 2.5 = 4, and 1.5
    // extrapolates to -1 + 15 = 14.
    return Set((1.0 - in_dAlpha) * in_vector3A.m_dX + in_dAlpha * in_vector3B.m_dX,
               (1.0 - in_dAlpha) * in_vector3A.m_dY + in_dAlpha * in_vector3B.m_dY,
               (1.0 - in_dAlpha) * in_vector3A.m_dZ + in_dAlpha * in_vector3B.m_dZ);
}

SICPPSDK_INLINE double CVector3::Dot(const CVector3& in_vector3) const {
    return m_dX * in_vector3.m_dX + m_dY * in_vector3.m_dY + m_dZ * in_vector3.m_dZ;
}

SICPPSDK_INLINE CVector3& CVector3::Cross(const CVector3& in_vector3A, const CVector3& in_vector3B) {
    // (1, 0, 0) and (0, 1, 0) give (0, 0, 1); swapping the operands flips the sign.
    return Set(in_vector3A.m_dY * in_vector3B.m_dZ - in_vector3A.m_dZ * in_vector3B.m_dY,
               in_vector3A.m_dZ * in_vector3B.m_dX - in_vector3A.m_dX * in_vector3B.m_dZ,
               in_vector3A.m_dX * in_vector3B.m_dY - in_vector3A.m_dY * in_vector3B.m_dX);
}

// The squares can overflow before the root is taken: a component of 1e200 makes both this and
// GetLength infinite.
SICPPSDK_INLINE double CVector3::GetLengthSquared() const { return m_dX * m_dX + m_dY * m_dY + m_dZ * m_dZ; }

SICPPSDK_INLINE double CVector3::GetLength() const { return sqrt(GetLengthSquared()); }

SICPPSDK_INLINE bool CVector3::Equals(const CVector3& in_vector3) const {
    // The address test comes first, so a vector holding NaN equals itself but not a copy of
    // itself. Otherwise the comparison is exact, with no tolerance.
    return this == &in_vector3 || (m_dX == in_vector3.m_dX && m_dY == in_vector3.m_dY && m_dZ == in_vector3.m_dZ);
}

SICPPSDK_INLINE bool CVector3::operator==(const CVector3& in_vector3) const { return Equals(in_vector3); }

SICPPSDK_INLINE bool CVector3::operator!=(const CVector3& in_vector3) const { return !Equals(in_vector3); }

SICPPSDK_INLINE bool CVector3::EpsilonEquals(const CVector3& in_vector3, double in_dEpsilon) const {
    // The same object matches whatever the tolerance, even zero or NaN.
    if (this == &in_vector3) return true;
    const double epsilon = fabs(in_dEpsilon);
    // The test is strict and per axis: with a tolerance of 0.5, a difference of 0.25 passes and
    // 0.5 fails. A zero tolerance rejects even equal values held in two different objects.
    return fabs(m_dX - in_vector3.m_dX) < epsilon && fabs(m_dY - in_vector3.m_dY) < epsilon &&
           fabs(m_dZ - in_vector3.m_dZ) < epsilon;
}

}  // namespace MATH
}  // namespace XSI

#endif
