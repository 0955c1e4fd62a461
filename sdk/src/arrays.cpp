// CLongArray, CDoubleArray and CVector3Array: storage and resizing.
#include "xsi_doublearray.h"
#include "xsi_longarray.h"
#include "xsi_vector3array.h"

namespace XSI {

CLongArray::CLongArray(LONG in_size) : m_items(in_size > 0 ? static_cast<std::size_t>(in_size) : 0u, 0) {}
CStatus CLongArray::Add(const LONG& in_item) {
    m_items.push_back(in_item);
    return CStatus::OK;
}
CStatus CLongArray::Clear() {
    m_items.clear();
    return CStatus::OK;
}
CStatus CLongArray::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    m_items.resize(static_cast<std::size_t>(in_size), 0);
    return CStatus::OK;
}

CDoubleArray::CDoubleArray(LONG in_size)
    : m_data(in_size > 0 ? std::make_shared<std::vector<double>>(static_cast<std::size_t>(in_size), 0.0) : nullptr) {}
CStatus CDoubleArray::Add(const double& in_item) {
    Mutable().push_back(in_item);
    return CStatus::OK;
}
CStatus CDoubleArray::Clear() {
    m_data.reset();
    return CStatus::OK;
}
CStatus CDoubleArray::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    Mutable().resize(static_cast<std::size_t>(in_size), 0.0);
    return CStatus::OK;
}
std::vector<double>& CDoubleArray::Mutable() {
    if (!m_data) m_data = std::make_shared<std::vector<double>>();
    else if (m_data.use_count() > 1) m_data = std::make_shared<std::vector<double>>(*m_data);
    return const_cast<std::vector<double>&>(*m_data);
}

namespace MATH {

CVector3Array::CVector3Array(LONG in_size)
    : m_data(in_size > 0 ? std::make_shared<std::vector<CVector3>>(static_cast<std::size_t>(in_size)) : nullptr) {}
CVector3Array::CVector3Array(const CVector3Array& in_array) = default;
CVector3Array::~CVector3Array() = default;
CVector3Array& CVector3Array::operator=(const CVector3Array& in_array) = default;

CStatus CVector3Array::Add(const CVector3& in_item) {
    Mutable().push_back(in_item);
    return CStatus::OK;
}
CStatus CVector3Array::Clear() {
    m_data.reset();
    return CStatus::OK;
}
CStatus CVector3Array::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    if (in_size == GetCount()) return CStatus::OK;
    Mutable().resize(static_cast<std::size_t>(in_size));
    return CStatus::OK;
}

bool CVector3Array::operator==(const CVector3Array& in_array) const {
    const LONG n = GetCount();
    if (n != in_array.GetCount()) return false;
    for (LONG i = 0; i < n; ++i) {
        const CVector3& a = (*this)[i];
        const CVector3& b = in_array[i];
        if (a.GetX() != b.GetX() || a.GetY() != b.GetY() || a.GetZ() != b.GetZ()) return false;
    }
    return true;
}
bool CVector3Array::operator!=(const CVector3Array& in_array) const { return !(*this == in_array); }

void CVector3Array::Unshare() {
    m_data = m_data ? std::make_shared<std::vector<CVector3>>(*m_data) : std::make_shared<std::vector<CVector3>>();
}

}  // namespace MATH
}  // namespace XSI
