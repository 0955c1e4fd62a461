// The object table: creation, lookup by id and by full name, erasure of subtrees.
#include <algorithm>
#include "runtime_objects.h"

namespace simhost {
namespace detail {

// Slot 0 stays empty, so an id is directly an index and id 0 can mean "no object".
ObjectTable::ObjectTable() { m_objects.emplace_back(); }

// Unknown ids and erased slots both give null. The range is checked on the 64-bit value before it
// is narrowed to an index.
Object* ObjectTable::Find(std::uint64_t id) const {
    if (id == 0 || id >= m_objects.size()) return nullptr;
    return m_objects[static_cast<size_t>(id)].get();
}

// One shared bit is enough to match, so a mask of 0 finds nothing.
Object* ObjectTable::Find(const CRef& ref, std::uint32_t mask) const {
    Object* o = Find(IdOf(ref));
    return (o && (o->kind & mask) != 0) ? o : nullptr;
}

// The returned reference survives later calls, since growing the table moves the owning pointers
// and not the objects. A parent that does not exist yields a top-level object with parent 0.
Object& ObjectTable::Create(const std::string& name, const std::string& type, std::uint32_t kind,
                            std::uint64_t parent, bool scene) {
    auto o = std::make_unique<Object>();
    o->id = m_objects.size();
    o->name = name;
    o->type = type;
    o->kind = kind;
    o->scene = scene;
    Object* p = Find(parent);
    o->parent = p ? parent : 0;
    if (p) p->children.push_back(o->id);
    m_objects.push_back(std::move(o));
    return *m_objects.back();
}

// Lists the root before its descendants, depth first.
void ObjectTable::Subtree(std::uint64_t root, std::vector<std::uint64_t>& out) const {
    const Object* o = Find(root);
    if (!o) return;
    out.push_back(root);
    for (std::uint64_t c : o->children) Subtree(c, out);
}

void ObjectTable::Erase(std::uint64_t id) {
    Object* o = Find(id);
    if (!o) return;
    if (Object* p = Find(o->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), id), c.end());
    }
    // The ids are collected before any slot is reset, because the walk reads the children lists.
    // Slots are emptied but not removed, so the ids after them stay valid and an old id is not
    // handed out again.
    std::vector<std::uint64_t> ids;
    Subtree(id, ids);
    for (std::uint64_t i : ids) m_objects[static_cast<size_t>(i)].reset();
}

// Climbs to the top-level object, giving "A.B.C" for C under B under A.
std::string ObjectTable::FullName(const Object& o) const {
    const Object* p = Find(o.parent);
    return p ? FullName(*p) + "." + o.name : o.name;
}

// A linear scan that builds the names as it goes; with duplicate names the lowest id wins.
std::uint64_t ObjectTable::FindByFullName(const std::string& fullName) const {
    for (const auto& o : m_objects)
        if (o && o->scene && FullName(*o) == fullName) return o->id;
    return 0;
}

// Looks at direct children only and returns the first match in creation order.
Object* ObjectTable::Child(const Object& parent, const std::string& name, std::uint32_t mask) const {
    for (std::uint64_t c : parent.children) {
        Object* o = Find(c);
        if (o && o->name == name && (o->kind & mask) != 0) return o;
    }
    return nullptr;
}

std::vector<std::uint64_t> ObjectTable::Ids() const {
    std::vector<std::uint64_t> ids;
    for (const auto& o : m_objects)
        if (o) ids.push_back(o->id);
    return ids;
}

}  // namespace detail
}  // namespace simhost
