// CRef and CRefArray: references resolved through the object table.
#include "runtime.h"

namespace XSI {

// False for the empty id 0 and for an object that has since been erased.
bool CRef::IsValid() const { return simhost::detail::RT().objects.Find(m_id) != nullptr; }

// A failed lookup clears the reference; the earlier target is not kept. Either way the view
// returns to normal.
CStatus CRef::Set(const CString& fullName) {
    m_id = simhost::detail::RT().objects.FindByFullName(fullName.GetAsciiString());
    m_view = 0;
    return m_id != 0 ? CStatus::OK : CStatus::Fail;
}

CString CRef::GetAsText() const {
    auto& objects = simhost::detail::RT().objects;
    const auto* o = objects.Find(m_id);
    return o ? CString(objects.FullName(*o)) : CString();
}

// An empty array counts as valid.
bool CRefArray::IsValid() const {
    for (LONG i = 0; i < GetCount(); ++i)
        if (!(*m_items)[static_cast<size_t>(i)].IsValid()) return false;
    return true;
}

}  // namespace XSI
