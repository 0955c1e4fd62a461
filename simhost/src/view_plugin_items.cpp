// PluginRegistrar, PluginItem, Menu, MenuItem and Command: what a plug-in registers and defines.
#include "runtime.h"

namespace XSI {

using simhost::detail::LoadedPlugin;
using simhost::detail::Object;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;
namespace detail = simhost::detail;

namespace {

// Records what a plug-in declares about itself and the items it offers. A registrar reference
// leads to the loaded plug-in, whose author, name and version fields are written directly. Each
// registration fills in a description and passes it here, where an item object and a context
// object with that item as its source are created and both ids are added to the plug-in's list.
// Menu and command views then open the same item object and fill in its data, so registration has
// to come first.
PluginItem Register(const CRef& registrar, simhost::RegisteredItem info, std::uint32_t kinds) {
    LoadedPlugin* plugin = detail::PluginOfRegistrar(registrar);
    if (!plugin) return PluginItem();
    // The extra kind bits let one object answer both as a PluginItem and as a Menu or Command;
    // passing 0 leaves it a plain item.
    Object& item = RT().objects.Create(info.name, info.kind, kind::PluginItem | kinds, plugin->registrar, false);
    item.item = std::make_unique<detail::ItemData>();
    // The id is copied before the second Create, so the code below does not depend on the item
    // reference surviving a change to the table.
    const std::uint64_t itemId = item.id;
    Object& context = RT().objects.Create("Context", "context", kind::Context, itemId, false);
    context.context = std::make_unique<detail::ContextData>();
    context.context->source = itemId;
    detail::PluginItemRecord record;
    // The description is moved only now because its name and kind were still needed to create the
    // item.
    record.info = std::move(info);
    record.object = itemId;
    record.context = context.id;
    plugin->items.push_back(std::move(record));
    return PluginItem(CRef::FromId(itemId));
}

// Null covers both a reference that does not resolve under the mask and an object without item
// data, so callers need a single check.
detail::ItemData* Item(const CRef& ref, std::uint32_t mask) {
    Object* o = RT().objects.Find(ref, mask);
    return o ? o->item.get() : nullptr;
}

using InfoText = std::string simhost::PluginInfo::*;

// The member pointer selects which text to write, so one function serves the author, name, email
// and URL setters; GetInfo mirrors it for reading.
CStatus PutInfo(const CRef& registrar, InfoText field, const CString& text) {
    LoadedPlugin* p = detail::PluginOfRegistrar(registrar);
    if (!p) return CStatus::Fail;
    p->info.*field = text.GetAsciiString();
    return CStatus::OK;
}

CString GetInfo(const CRef& registrar, InfoText field) {
    LoadedPlugin* p = detail::PluginOfRegistrar(registrar);
    return p ? CString(p->info.*field) : CString();
}

}  // namespace

PluginItem::PluginItem(const CRef& ref) : SIObject(ref, kind::PluginItem) {}

PluginRegistrar::PluginRegistrar(const CRef& ref) : CBase(ref, kind::Registrar) {}

CStatus PluginRegistrar::PutAuthor(const CString& s) { return PutInfo(m_ref, &simhost::PluginInfo::author, s); }
CStatus PluginRegistrar::PutName(const CString& s) { return PutInfo(m_ref, &simhost::PluginInfo::name, s); }
CStatus PluginRegistrar::PutEmail(const CString& s) { return PutInfo(m_ref, &simhost::PluginInfo::email, s); }
CStatus PluginRegistrar::PutURL(const CString& s) { return PutInfo(m_ref, &simhost::PluginInfo::url, s); }
CString PluginRegistrar::GetAuthor() const { return GetInfo(m_ref, &simhost::PluginInfo::author); }
CString PluginRegistrar::GetName() const { return GetInfo(m_ref, &simhost::PluginInfo::name); }
CString PluginRegistrar::GetEmail() const { return GetInfo(m_ref, &simhost::PluginInfo::email); }
CString PluginRegistrar::GetURL() const { return GetInfo(m_ref, &simhost::PluginInfo::url); }

CStatus PluginRegistrar::PutVersion(LONG major, LONG minor) {
    LoadedPlugin* p = detail::PluginOfRegistrar(m_ref);
    if (!p) return CStatus::Fail;
    p->info.major = major;
    p->info.minor = minor;
    return CStatus::OK;
}

void PluginRegistrar::GetVersion(LONG& major, LONG& minor) const {
    LoadedPlugin* p = detail::PluginOfRegistrar(m_ref);
    // Both outputs are always assigned, so an unresolved registrar reads as version 0.0 and the
    // caller's variables never keep old values.
    major = p ? static_cast<LONG>(p->info.major) : 0;
    minor = p ? static_cast<LONG>(p->info.minor) : 0;
}

PluginItem PluginRegistrar::RegisterOperator(const CString& name) {
    simhost::RegisteredItem info;
    info.kind = "operator";
    info.name = name.GetAsciiString();
    // No extra kind is added: an operator item can be opened as a PluginItem but not as a Menu or
    // Command.
    return Register(m_ref, std::move(info), 0);
}

PluginItem PluginRegistrar::RegisterCommand(const CString& name, const CString& scriptName) {
    simhost::RegisteredItem info;
    info.kind = "command";
    info.name = name.GetAsciiString();
    // The script name is kept only in the description; the item object is named after the command.
    info.scriptName = scriptName.GetAsciiString();
    return Register(m_ref, std::move(info), kind::Command);
}

PluginItem PluginRegistrar::RegisterMenu(LONG anchor, const CString& name, bool displayName, bool dynamic) {
    simhost::RegisteredItem info;
    info.kind = "menu";
    info.name = name.GetAsciiString();
    info.anchor = anchor;
    info.displayName = displayName;
    info.dynamic = dynamic;
    // The Menu kind is what later lets a Menu view open this item and add entries to it.
    return Register(m_ref, std::move(info), kind::Menu);
}

PluginItem PluginRegistrar::RegisterEvent(const CString& name, LONG eventId) {
    simhost::RegisteredItem info;
    info.kind = "event";
    info.name = name.GetAsciiString();
    info.eventId = eventId;
    // Like an operator, an event gets no extra kind; its id travels in the description stored with
    // the plug-in.
    return Register(m_ref, std::move(info), 0);
}

MenuItem::MenuItem(const CRef& ref) : SIObject(ref, kind::MenuItem) {}

CString MenuItem::GetCommand() const {
    detail::ItemData* d = Item(m_ref, m_kindMask);
    return d ? CString(d->menuItemCommand) : CString();
}

Menu::Menu(const CRef& ref) : SIObject(ref, kind::Menu) {}

CStatus Menu::PutName(const CString& name) {
    detail::ItemData* d = Item(m_ref, m_kindMask);
    if (!d) return CStatus::Fail;
    // This text is separate from the object's own name, so GetName still returns the name given at
    // registration.
    d->menuName = name.GetAsciiString();
    return CStatus::OK;
}

CStatus Menu::PutFilter(const CString& filter) {
    detail::ItemData* d = Item(m_ref, m_kindMask);
    if (!d) return CStatus::Fail;
    d->menuFilter = filter.GetAsciiString();
    return CStatus::OK;
}

// Creates the entry as a child object of the menu, named after the label, and appends its id to
// the menu's list, so entries keep the order in which they were added.
CStatus Menu::AddCommandItem(const CString& label, const CString& command, MenuItem& item) {
    // Cleared first so that a failed call does not leave the caller holding an earlier item.
    item = MenuItem();
    // Checked before anything is created, so a failure leaves no entry without a menu.
    if (!Item(m_ref, m_kindMask)) return CStatus::Fail;
    Object& entry = RT().objects.Create(label.GetAsciiString(), "menuitem", kind::MenuItem, m_ref.GetObjectId(), false);
    entry.item = std::make_unique<detail::ItemData>();
    entry.item->menuItemCommand = command.GetAsciiString();
    // The menu's data is looked up again after Create instead of holding a pointer across it.
    Item(m_ref, m_kindMask)->menuItems.push_back(entry.id);
    item = MenuItem(CRef::FromId(entry.id));
    return CStatus::OK;
}

Command::Command(const CRef& ref) : SIObject(ref, kind::Command) {}

CStatus Command::PutDescription(const CString& text) {
    detail::ItemData* d = Item(m_ref, m_kindMask);
    if (!d) return CStatus::Fail;
    d->description = text.GetAsciiString();
    return CStatus::OK;
}

CString Command::GetDescription() const {
    detail::ItemData* d = Item(m_ref, m_kindMask);
    return d ? CString(d->description) : CString();
}

CStatus Command::SetFlag(LONG flag, bool on) {
    detail::ItemData* d = Item(m_ref, m_kindMask);
    if (!d) return CStatus::Fail;
    // Flags are keyed by their whole value, not by bits: setting 3 does not affect what GetFlag
    // returns for 1 or 2.
    d->flags[flag] = on;
    return CStatus::OK;
}

bool Command::GetFlag(LONG flag) const {
    detail::ItemData* d = Item(m_ref, m_kindMask);
    if (!d) return false;
    auto it = d->flags.find(flag);
    // A flag that was never set reads as false, and looking for it does not add it to the map.
    return it != d->flags.end() && it->second;
}

}  // namespace XSI
