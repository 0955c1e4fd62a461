// CLongArray, CDoubleArray and CVector3Array: storage and resizing.
#include <memory>
#include <string>
#include <vector>

#include "number_text.h"
#include "sdk_access.h"
#include "xsi_doublearray.h"
#include "xsi_longarray.h"
#include "xsi_vector3.h"

namespace XSI {

using simhost::detail::Pooled;
using simhost::detail::PositionsData;
using simhost::detail::ValuesData;

namespace {

using Longs = std::vector<LONG>;

// Creates the vector on first need, so an empty CLongArray can stay a null pointer. The reference
// to the pointer lets the new vector land in the caller's m_ptr, which then owns it. Unlike the
// double and vector arrays below, nothing is shared here.
Longs& LongsOf(void*& ptr) {
    if (!ptr) ptr = new Longs();
    return *static_cast<Longs*>(ptr);
}

// The storage of a shared array, copied first when another array shares it.
template <class T>
std::vector<T>& Unshared(std::shared_ptr<const std::vector<T>>& shared) {
    // Absent storage becomes an empty vector, so writers can call this on a cleared array.
    if (!shared) shared = std::make_shared<std::vector<T>>();
    else if (shared.use_count() > 1) shared = std::make_shared<std::vector<T>>(*shared);
    // Casting const away is defined only because the vectors are created non-const; storage made
    // as a const vector must never be put behind these pointers.
    return const_cast<std::vector<T>&>(*shared);
}

std::string DecimalText(double v) { return simhost::detail::NumberText(v); }
std::string DecimalText(LONG v) { return std::to_string(v); }

// Takes the array by const reference, so a[i] picks the const operator[] and reading never copies
// shared storage. The element type chooses the DecimalText overload. Longs 4, 5, 6 give "4,5,6";
// an empty array gives an empty string.
template <class Array>
CString CommaSeparated(const Array& a) {
    std::string text;
    for (LONG i = 0; i < a.GetCount(); ++i) text += (i > 0 ? "," : "") + DecimalText(a[i]);
    return CString(text.c_str());
}

}  // namespace

CLongArray::CLongArray(LONG in_size) : m_ptr(in_size > 0 ? new Longs(static_cast<std::size_t>(in_size), 0) : nullptr) {}
CLongArray::CLongArray(const CLongArray& in_array)
    : m_ptr(in_array.m_ptr ? new Longs(*static_cast<const Longs*>(in_array.m_ptr)) : nullptr) {}
CLongArray::~CLongArray() { delete static_cast<Longs*>(m_ptr); }
CLongArray& CLongArray::operator=(const CLongArray& in_array) {
    if (this != &in_array) {
        // The copy is made before the old vector is deleted, so an allocation that throws leaves
        // this array as it was.
        Longs* copy = in_array.m_ptr ? new Longs(*static_cast<const Longs*>(in_array.m_ptr)) : nullptr;
        delete static_cast<Longs*>(m_ptr);
        m_ptr = copy;
    }
    return *this;
}
LONG CLongArray::GetCount() const { return m_ptr ? static_cast<LONG>(static_cast<const Longs*>(m_ptr)->size()) : 0; }
CStatus CLongArray::Add(const LONG& in_item) {
    LongsOf(m_ptr).push_back(in_item);
    return CStatus::OK;
}
CStatus CLongArray::Clear() {
    delete static_cast<Longs*>(m_ptr);
    m_ptr = nullptr;
    return CStatus::OK;
}
CStatus CLongArray::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    LongsOf(m_ptr).resize(static_cast<std::size_t>(in_size), 0);
    return CStatus::OK;
}
// Needs an index from 0 to GetCount() - 1; there is no null or range check, so an empty array must
// not be indexed.
const LONG& CLongArray::operator[](LONG in_index) const { return (*static_cast<const Longs*>(m_ptr))[static_cast<std::size_t>(in_index)]; }
LONG& CLongArray::operator[](LONG in_index) { return LongsOf(m_ptr)[static_cast<std::size_t>(in_index)]; }
const LONG* CLongArray::GetArray() const { return m_ptr ? static_cast<const Longs*>(m_ptr)->data() : nullptr; }
CStatus CLongArray::Resize(LONG in_size, bool in_bReset) {
    const CStatus status = Resize(in_size);
    // Resize alone zeroes just the added items: {7, 8} resized to 3 is {7, 8, 0}. With in_bReset
    // the old items are overwritten too, giving {0, 0, 0}.
    if (status == CStatus::OK && in_bReset) LongsOf(m_ptr).assign(static_cast<std::size_t>(in_size), 0);
    return status;
}
CStatus CLongArray::Attach(LONG* in_pArray, LONG in_size) {
    if (in_size < 0 || (in_size > 0 && !in_pArray)) return CStatus::InvalidArgument;
    // Copies the items; the caller keeps ownership of its buffer, and later changes to it do not
    // show here.
    LongsOf(m_ptr).assign(in_pArray, in_pArray + in_size);
    return CStatus::OK;
}
CStatus CLongArray::Append(const CLongArray& in_array) {
    const Longs tail = in_array.m_ptr ? *static_cast<const Longs*>(in_array.m_ptr) : Longs();  // in_array may be this
    Longs& items = LongsOf(m_ptr);
    items.insert(items.end(), tail.begin(), tail.end());
    return CStatus::OK;
}
CString CLongArray::GetAsText() const { return CommaSeparated(*this); }

CDoubleArray::CDoubleArray(LONG in_size) : m_ptr(nullptr) {
    if (in_size > 0) SdkAccess::Data(*this).values = std::make_shared<std::vector<double>>(static_cast<std::size_t>(in_size), 0.0);
}
CDoubleArray::CDoubleArray(const CDoubleArray& in_array)
    : m_ptr(in_array.m_ptr ? Pooled<ValuesData>::New(*static_cast<const ValuesData*>(in_array.m_ptr)) : nullptr) {}
// The data block comes from Pooled New in the copy constructor, so it goes back through Pooled
// Delete and not through a plain delete.
CDoubleArray::~CDoubleArray() { Pooled<ValuesData>::Delete(static_cast<ValuesData*>(m_ptr)); }
CDoubleArray& CDoubleArray::operator=(const CDoubleArray& in_array) {
    // Takes over the source's storage handle and copies no values; the copy is put off until one
    // of the arrays is written through Unshared.
    if (this != &in_array) SdkAccess::Data(*this).values = SdkAccess::Shared(in_array);
    return *this;
}
LONG CDoubleArray::GetCount() const {
    // The conditional yields a temporary shared pointer, which the const reference keeps alive
    // until the function returns. Both levels are tested because a cleared array can have a data
    // block but no values.
    const auto& v = m_ptr ? static_cast<const ValuesData*>(m_ptr)->values : nullptr;
    return v ? static_cast<LONG>(v->size()) : 0;
}
CStatus CDoubleArray::Add(const double& in_item) {
    Unshared(SdkAccess::Data(*this).values).push_back(in_item);
    return CStatus::OK;
}
CStatus CDoubleArray::Clear() {
    // Drops just this array's hold on the storage; other arrays sharing it keep their values.
    if (m_ptr) SdkAccess::Data(*this).values.reset();
    return CStatus::OK;
}
CStatus CDoubleArray::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    Unshared(SdkAccess::Data(*this).values).resize(static_cast<std::size_t>(in_size), 0.0);
    return CStatus::OK;
}
const double& CDoubleArray::operator[](LONG in_index) const {
    return (*static_cast<const ValuesData*>(m_ptr)->values)[static_cast<std::size_t>(in_index)];
}
// Unshares even when the caller merely reads, so loops that only read should go through a const
// array. Write through the returned reference before the array is next copied or resized.
double& CDoubleArray::operator[](LONG in_index) {
    return Unshared(SdkAccess::Data(*this).values)[static_cast<std::size_t>(in_index)];
}
const double* CDoubleArray::GetArray() const {
    const auto* d = static_cast<const ValuesData*>(m_ptr);
    return (d && d->values) ? d->values->data() : nullptr;
}
CStatus CDoubleArray::Resize(LONG in_size, bool in_bReset) {
    const CStatus status = Resize(in_size);
    if (status == CStatus::OK && in_bReset) Unshared(SdkAccess::Data(*this).values).assign(static_cast<std::size_t>(in_size), 0.0);
    return status;
}
CStatus CDoubleArray::Attach(double* in_pArray, LONG in_size) {
    if (in_size < 0 || (in_size > 0 && !in_pArray)) return CStatus::InvalidArgument;
    // Builds fresh storage from the caller's items instead of writing into the old one, so arrays
    // sharing the old storage are unaffected.
    SdkAccess::Data(*this).values = std::make_shared<std::vector<double>>(in_pArray, in_pArray + in_size);
    return CStatus::OK;
}
CStatus CDoubleArray::Append(const CDoubleArray& in_array) {
    // Inserting a vector's own range into itself is not allowed, hence the separate copy: {1, 2}
    // appended to itself gives {1, 2, 1, 2}. An empty source gives a null pointer and a count of
    // 0, which is a valid empty range.
    const std::vector<double> tail(in_array.GetArray(), in_array.GetArray() + in_array.GetCount());  // in_array may be this
    std::vector<double>& items = Unshared(SdkAccess::Data(*this).values);
    items.insert(items.end(), tail.begin(), tail.end());
    return CStatus::OK;
}
CString CDoubleArray::GetAsText() const { return CommaSeparated(*this); }

namespace MATH {

CVector3Array::CVector3Array(LONG in_size) : m_ptr(nullptr) {
    // The points start at (0, 0, 0) through CVector3's default constructor. A size of 0 or less
    // allocates nothing.
    if (in_size > 0) SdkAccess::Data(*this).points = std::make_shared<std::vector<CVector3>>(static_cast<std::size_t>(in_size));
}
CVector3Array::CVector3Array(const CVector3Array& in_array)
    : m_ptr(in_array.m_ptr ? Pooled<PositionsData>::New(*static_cast<const PositionsData*>(in_array.m_ptr)) : nullptr) {}
CVector3Array::~CVector3Array() { Pooled<PositionsData>::Delete(static_cast<PositionsData*>(m_ptr)); }
CVector3Array& CVector3Array::operator=(const CVector3Array& in_array) {
    if (this != &in_array) SdkAccess::Data(*this).points = SdkAccess::Shared(in_array);
    return *this;
}

LONG CVector3Array::GetCount() const {
    const auto* d = static_cast<const PositionsData*>(m_ptr);
    return (d && d->points) ? static_cast<LONG>(d->points->size()) : 0;
}
CStatus CVector3Array::Add(const CVector3& in_item) {
    Unshared(SdkAccess::Data(*this).points).push_back(in_item);
    return CStatus::OK;
}
CStatus CVector3Array::Clear() {
    if (m_ptr) SdkAccess::Data(*this).points.reset();
    return CStatus::OK;
}
CStatus CVector3Array::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    // Leaving early keeps shared storage shared: resizing a 1000-point copy to 1000 would
    // otherwise duplicate every point for no change.
    if (in_size == GetCount()) return CStatus::OK;
    Unshared(SdkAccess::Data(*this).points).resize(static_cast<std::size_t>(in_size));
    return CStatus::OK;
}
const CVector3& CVector3Array::operator[](LONG in_index) const {
    return (*static_cast<const PositionsData*>(m_ptr)->points)[static_cast<std::size_t>(in_index)];
}
CVector3& CVector3Array::operator[](LONG in_index) {
    return Unshared(SdkAccess::Data(*this).points)[static_cast<std::size_t>(in_index)];
}

bool CVector3Array::operator==(const CVector3Array& in_array) const {
    const LONG n = GetCount();
    if (n != in_array.GetCount()) return false;
    // With both counts 0 the loop never runs, so absent storage is not dereferenced. Being const,
    // the method reads through the const operator[] and unshares nothing.
    for (LONG i = 0; i < n; ++i) {
        const CVector3& a = (*this)[i];
        const CVector3& b = in_array[i];
        // Compares exactly, with no tolerance. A NaN coordinate makes the arrays unequal, even
        // when an array is compared with itself, whereas CVector3::Equals accepts the same object
        // at once.
        if (a.GetX() != b.GetX() || a.GetY() != b.GetY() || a.GetZ() != b.GetZ()) return false;
    }
    return true;
}
bool CVector3Array::operator!=(const CVector3Array& in_array) const { return !(*this == in_array); }

}  // namespace MATH
}  // namespace XSI
