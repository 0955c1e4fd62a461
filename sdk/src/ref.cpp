// CRef and CRefArray: references resolved through the object table.
#include <memory>
#include <vector>

#include "class_ids.h"
#include "pooled.h"
#include "runtime.h"
#include "xsi_value.h"

namespace XSI {

using simhost::detail::IdOf;
using simhost::detail::Pooled;
using simhost::detail::RT;

// m_ptr is a packed number, not an address: object id and view. Null is id 0, and there is nothing
// to free in the destructor.
CRef::CRef() : m_ptr(nullptr) {}
CRef::CRef(const CRef& in_ref) : m_ptr(in_ref.m_ptr) {}
CRef::~CRef() {}
CRef& CRef::operator=(const CRef& in_ref) {
    m_ptr = in_ref.m_ptr;
    return *this;
}

// Looks the id up in the object table at each call, so the answer follows the table and not the
// time the reference was made.
siClassID CRef::GetClassID() const {
    const auto* o = RT().objects.Find(IdOf(*this));
    return o ? simhost::detail::ClassOfKinds(o->kind) : siUnknownClassID;
}

// The kind is a bit mask, so one object can answer to several classes; one shared bit is enough.
bool CRef::IsA(siClassID in_classID) const {
    const auto* o = RT().objects.Find(IdOf(*this));
    return o && (o->kind & simhost::detail::KindsOfClass(in_classID)) != 0;
}

CString CRef::GetClassIDName() const { return CString(simhost::detail::ClassName(GetClassID())); }

bool CRef::IsValid() const { return RT().objects.Find(IdOf(*this)) != nullptr; }

CRef::operator bool() const { return IsValid(); }

// References to one object through different evaluation views are the same reference.
bool CRef::operator==(const CRef& in_ref) const { return IdOf(*this) == IdOf(in_ref); }
bool CRef::operator!=(const CRef& in_ref) const { return IdOf(*this) != IdOf(in_ref); }
// Orders by id with the view masked off, in step with operator==, so an ordered container holds
// two views of one object as one key.
bool CRef::operator<(const CRef& in_ref) const { return IdOf(*this) < IdOf(in_ref); }
bool CRef::operator>(const CRef& in_ref) const { return IdOf(*this) > IdOf(in_ref); }

CStatus CRef::Set(const CString& in_str) {
    *this = simhost::detail::RefOf(RT().objects.FindByFullName(in_str.GetAsciiString()));
    // The old reference has already been overwritten here, so a failed lookup leaves this one
    // null.
    return IdOf(*this) != 0 ? CStatus::OK : CStatus::Fail;
}

CString CRef::GetAsText() const {
    auto& objects = RT().objects;
    const auto* o = objects.Find(IdOf(*this));
    return o ? CString(objects.FullName(*o).c_str()) : CString();
}

namespace {

// The elements, shared among copies until one of them changes.
struct RefItems {
    // Each array owns its own RefItems, while the vector inside may belong to several. A null here
    // means no elements, as does a null m_ptr in the array.
    std::shared_ptr<std::vector<CRef>> items;
};

// For reading: allocates nothing and detaches nothing. Null stands for an empty array.
const std::vector<CRef>* ItemsOf(const void* ptr) {
    const RefItems* r = static_cast<const RefItems*>(ptr);
    return (r && r->items) ? r->items.get() : nullptr;
}

// For writing: every change to the elements must go through here, or it would show up in the
// copies too. If a and b share a vector, its use count is 2; a write to b gives b a vector of its
// own and leaves a with the old one.
std::vector<CRef>& Own(void*& ptr) {
    if (!ptr) ptr = Pooled<RefItems>::New();
    auto& items = static_cast<RefItems*>(ptr)->items;
    if (!items) items = std::make_shared<std::vector<CRef>>();
    else if (items.use_count() > 1) items = std::make_shared<std::vector<CRef>>(*items);
    return *items;
}

// Copies only the shared pointer, so copying an array costs the same for any number of elements.
void* CopyOf(const void* ptr) {
    return ptr ? Pooled<RefItems>::New(*static_cast<const RefItems*>(ptr)) : nullptr;
}

}  // namespace

CRefArray::CRefArray(LONG in_size) : m_id(0), m_ptr(nullptr) {
    if (in_size > 0) Own(m_ptr).resize(static_cast<std::size_t>(in_size));
}
CRefArray::CRefArray(const CRefArray& in_array) : m_id(0), m_ptr(CopyOf(in_array.m_ptr)) {}
CRefArray::~CRefArray() { Pooled<RefItems>::Delete(static_cast<RefItems*>(m_ptr)); }
CRefArray& CRefArray::operator=(const CRefArray& in_array) {
    if (this != &in_array) {
        // The copy is made before the old items are released, so an exception leaves this array
        // intact.
        void* copy = CopyOf(in_array.m_ptr);
        Pooled<RefItems>::Delete(static_cast<RefItems*>(m_ptr));
        m_ptr = copy;
    }
    return *this;
}

CRefArray& CRefArray::operator+=(const CRefArray& in_array) {
    const CRefArray tail = in_array;  // in_array may be this
    const LONG n = tail.GetCount();
    // tail is const, so its elements are read without detaching. When an array is added to itself,
    // the first Add moves this array to a new vector while tail goes on reading the old one.
    for (LONG i = 0; i < n; ++i) Add(tail[i]);
    return *this;
}

const CRef& CRefArray::operator[](LONG in_index) const { return (*ItemsOf(m_ptr))[static_cast<std::size_t>(in_index)]; }
// Detaches from the copies even if the caller only reads. The index is not checked in either
// operator and must be below the count.
CRef& CRefArray::operator[](LONG in_index) { return Own(m_ptr)[static_cast<std::size_t>(in_index)]; }

// An index outside the array gives a null reference. The count is 0 when there are no items, so
// the test also guards the dereference.
CRef CRefArray::GetItem(LONG in_index) const {
    return (in_index >= 0 && in_index < CRefArray::GetCount()) ? (*ItemsOf(m_ptr))[static_cast<std::size_t>(in_index)] : CRef();
}

CRef CRefArray::GetItem(const CString& in_name) const {
    const LONG n = CRefArray::GetCount();
    for (LONG i = 0; i < n; ++i) {
        const CRef& r = (*ItemsOf(m_ptr))[static_cast<std::size_t>(i)];
        const auto* o = RT().objects.Find(r);
        // Compares the object's own name, not its full name; the first match wins and references
        // that no longer resolve are passed over.
        if (o && CString(o->name.c_str()) == in_name) return r;
    }
    return CRef();
}

void CRefArray::Add(const CRef& in_item) { Own(m_ptr).push_back(in_item); }

LONG CRefArray::GetCount() const {
    const std::vector<CRef>* items = ItemsOf(m_ptr);
    return items ? static_cast<LONG>(items->size()) : 0;
}

// One unresolved reference makes the whole array invalid; an empty array is valid.
bool CRefArray::IsValid() const {
    const LONG n = CRefArray::GetCount();
    for (LONG i = 0; i < n; ++i)
        if (!(*ItemsOf(m_ptr))[static_cast<std::size_t>(i)].IsValid()) return false;
    return true;
}

CRefArray::operator bool() const { return IsValid(); }

CStatus CRefArray::Find(const CString& in_type, CRef& io_item) const {
    const LONG n = CRefArray::GetCount();
    for (LONG i = 0; i < n; ++i) {
        const CRef& r = (*ItemsOf(m_ptr))[static_cast<std::size_t>(i)];
        const auto* o = RT().objects.Find(r);
        if (o && CString(o->type.c_str()) == in_type) {
            io_item = r;
            return CStatus::OK;
        }
    }
    // io_item keeps its value when nothing matches.
    return CStatus::False;
}

LONG CRefArray::Set(const CValueArray& in_values) {
    // Converted into a separate vector first, so the old elements stay until all the new ones are
    // ready.
    std::vector<CRef> refs;
    for (LONG i = 0; i < in_values.GetCount(); ++i) refs.push_back(static_cast<CRef>(in_values[i]));
    Own(m_ptr) = std::move(refs);
    return CRefArray::GetCount();
}

LONG CRefArray::Remove(const CRef& in_item) {
    const LONG n = CRefArray::GetCount();
    for (LONG i = 0; i < n; ++i)
        if ((*ItemsOf(m_ptr))[static_cast<std::size_t>(i)] == in_item) {
            // Detaches only once a match is found, so a miss copies nothing. Only the first match
            // is removed, and its former index is returned.
            std::vector<CRef>& items = Own(m_ptr);
            items.erase(items.begin() + i);
            return i;
        }
    return -1;
}

// Gives up this array's hold on the vector; copies keep theirs. The null is needed because the
// destructor deletes m_ptr again.
void CRefArray::Clear() {
    Pooled<RefItems>::Delete(static_cast<RefItems*>(m_ptr));
    m_ptr = nullptr;
}

CStatus CRefArray::Resize(LONG in_size) {
    if (in_size < 0) return CStatus::InvalidArgument;
    // Growing adds null references, which make IsValid false until they are filled.
    Own(m_ptr).resize(static_cast<std::size_t>(in_size));
    return CStatus::OK;
}

}  // namespace XSI
