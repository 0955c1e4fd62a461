// CRef and CRefArray: references resolved through the object table.
#include "class_ids.h"
#include "runtime.h"

namespace XSI {

using simhost::detail::RT;

CRef::CRef() : m_id(0), m_view(0) {}
CRef::CRef(const CRef& in_ref) = default;
CRef::~CRef() = default;
CRef& CRef::operator=(const CRef& in_ref) = default;

siClassID CRef::GetClassID() const {
    const auto* o = RT().objects.Find(m_id);
    return o ? simhost::detail::ClassOfKinds(o->kind) : siUnknownClassID;
}

bool CRef::IsA(siClassID in_classID) const {
    const auto* o = RT().objects.Find(m_id);
    return o && (o->kind & simhost::detail::KindsOfClass(in_classID)) != 0;
}

CString CRef::GetClassIDName() const { return CString(simhost::detail::ClassName(GetClassID())); }

bool CRef::IsValid() const { return RT().objects.Find(m_id) != nullptr; }

CRef::operator bool() const { return IsValid(); }

CStatus CRef::Set(const CString& in_str) {
    m_id = RT().objects.FindByFullName(in_str.GetAsciiString());
    m_view = 0;
    return m_id != 0 ? CStatus::OK : CStatus::Fail;
}

CString CRef::GetAsText() const {
    auto& objects = RT().objects;
    const auto* o = objects.Find(m_id);
    return o ? CString(objects.FullName(*o).c_str()) : CString();
}

CRefArray::CRefArray(LONG in_size)
    : m_items(in_size > 0 ? std::make_shared<std::vector<CRef>>(static_cast<std::size_t>(in_size)) : nullptr) {}
CRefArray::CRefArray(const CRefArray& in_array) = default;
CRefArray::~CRefArray() = default;
CRefArray& CRefArray::operator=(const CRefArray& in_array) = default;

CRefArray& CRefArray::operator+=(const CRefArray& in_array) {
    const LONG n = in_array.GetCount();
    for (LONG i = 0; i < n; ++i) Add(in_array[i]);
    return *this;
}

CRef& CRefArray::operator[](LONG in_index) { return Own()[static_cast<std::size_t>(in_index)]; }

CRef CRefArray::GetItem(LONG in_index) const {
    return (in_index >= 0 && in_index < GetCount()) ? (*m_items)[static_cast<std::size_t>(in_index)] : CRef();
}

CRef CRefArray::GetItem(const CString& in_name) const {
    const LONG n = GetCount();
    for (LONG i = 0; i < n; ++i) {
        const auto* o = RT().objects.Find((*m_items)[static_cast<std::size_t>(i)]);
        if (o && CString(o->name.c_str()) == in_name) return (*m_items)[static_cast<std::size_t>(i)];
    }
    return CRef();
}

void CRefArray::Add(const CRef& in_item) { Own().push_back(in_item); }

LONG CRefArray::GetCount() const { return m_items ? static_cast<LONG>(m_items->size()) : 0; }

bool CRefArray::IsValid() const {
    const LONG n = GetCount();
    for (LONG i = 0; i < n; ++i)
        if (!(*m_items)[static_cast<std::size_t>(i)].IsValid()) return false;
    return true;
}

void CRefArray::Clear() { m_items.reset(); }

CStatus CRefArray::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    Own().resize(static_cast<std::size_t>(in_size));
    return CStatus::OK;
}

std::vector<CRef>& CRefArray::Own() {
    if (!m_items) {
        m_items = std::make_shared<std::vector<CRef>>();
    } else if (m_items.use_count() > 1) {
        m_items = std::make_shared<std::vector<CRef>>(*m_items);
    }
    return *m_items;
}

}  // namespace XSI
