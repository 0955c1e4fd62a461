// PluginRegistrar, PluginItem, Menu, MenuItem and Command: what a plug-in registers and defines.
#include "view_boilerplate.h"

namespace XSI {

using simhost::detail::LoadedPlugin;
using simhost::detail::IdOf;
using simhost::detail::Object;
using simhost::detail::RefOf;
using simhost::detail::Resolve;
using simhost::detail::RT;
namespace kind = simhost::detail::kind;
namespace detail = simhost::detail;
namespace class_id = simhost::detail::class_id;

namespace {

// Common path of the Register calls: creates the item and its context, then records both with the
// plug-in. The extra kinds let the same object be found as a command or a menu as well as a
// plug-in item. An unknown registrar creates nothing and gives an empty item.
PluginItem Register(const CRef& registrar, simhost::RegisteredItem info, std::uint32_t kinds) {
    LoadedPlugin* plugin = detail::PluginOfRegistrar(registrar);
    if (!plugin) return PluginItem();
    // Name and kind are read from info here, so this has to come before info is moved into the
    // record.
    Object& item = RT().objects.Create(info.name, info.kind, kind::PluginItem | kinds, plugin->registrar, false);
    item.item = std::make_unique<detail::ItemData>();
    // From here on the item is referred to by its id, which links context, record and returned
    // view; the reference is not used after the next object is created.
    const std::uint64_t itemId = item.id;
    Object& context = RT().objects.Create("Context", "context", kind::Context, itemId, false);
    context.context = std::make_unique<detail::ContextData>();
    // The context is owned by the item and also names it as its source, so code given only the
    // context can get back to the item.
    context.context->source = itemId;
    detail::PluginItemRecord record;
    record.info = std::move(info);
    record.object = itemId;
    record.context = context.id;
    // Added last, when both objects exist, so a record in the list has its ids filled in.
    plugin->items.push_back(std::move(record));
    return PluginItem(RefOf(itemId));
}

// Null both when the view finds no object and when the object has no item data; the setters below
// turn either into Fail.
detail::ItemData* Item(const CBase& view) {
    Object* o = Resolve(view);
    return o ? o->item.get() : nullptr;
}

using InfoText = std::string simhost::PluginInfo::*;

// The member pointer chooses the text field, so author, email and URL share one lookup and one
// failure path.
CStatus PutInfo(const CRef& registrar, InfoText field, const CString& text) {
    LoadedPlugin* p = detail::PluginOfRegistrar(registrar);
    if (!p) return CStatus::Fail;
    p->info.*field = text.GetAsciiString();
    return CStatus::OK;
}

CString GetInfo(const CRef& registrar, InfoText field) {
    LoadedPlugin* p = detail::PluginOfRegistrar(registrar);
    return p ? CString((p->info.*field).c_str()) : CString();
}

}  // namespace

SIMSDK_DEFINE_VIEW(PluginItem, SIObject, class_id::PluginItem)
SIMSDK_DEFINE_VIEW(PluginRegistrar, SIObject, class_id::PluginRegistrar)

CStatus PluginRegistrar::PutAuthor(const CString& s) { return PutInfo(GetRef(), &simhost::PluginInfo::author, s); }
CStatus PluginRegistrar::PutEmail(const CString& s) { return PutInfo(GetRef(), &simhost::PluginInfo::email, s); }
CStatus PluginRegistrar::PutURL(const CString& s) { return PutInfo(GetRef(), &simhost::PluginInfo::url, s); }
CString PluginRegistrar::GetAuthor() const { return GetInfo(GetRef(), &simhost::PluginInfo::author); }
CString PluginRegistrar::GetEmail() const { return GetInfo(GetRef(), &simhost::PluginInfo::email); }
CString PluginRegistrar::GetURL() const { return GetInfo(GetRef(), &simhost::PluginInfo::url); }

CStatus PluginRegistrar::PutVersion(LONG major, LONG minor) {
    LoadedPlugin* p = detail::PluginOfRegistrar(GetRef());
    if (!p) return CStatus::Fail;
    p->info.major = major;
    p->info.minor = minor;
    return CStatus::OK;
}

CStatus PluginRegistrar::GetVersion(LONG& major, LONG& minor) const {
    LoadedPlugin* p = detail::PluginOfRegistrar(GetRef());
    // The outputs are set even on failure, so a caller that ignores the status reads version 0.0
    // and not leftover values.
    major = p ? static_cast<LONG>(p->info.major) : 0;
    minor = p ? static_cast<LONG>(p->info.minor) : 0;
    return p ? CStatus::OK : CStatus::Fail;
}

PluginItem PluginRegistrar::RegisterOperator(const CString& name) {
    simhost::RegisteredItem info;
    info.kind = "operator";
    info.name = name.GetAsciiString();
    // No extra kind: operators and events are found as plug-in items only, while commands and
    // menus also have views of their own.
    return Register(GetRef(), std::move(info), 0);
}

PluginItem PluginRegistrar::RegisterCommand(const CString& name, const CString& scriptName) {
    simhost::RegisteredItem info;
    info.kind = "command";
    info.name = name.GetAsciiString();
    info.scriptName = scriptName.GetAsciiString();
    return Register(GetRef(), std::move(info), kind::Command);
}

// Without a script name of its own, the command is known to scripts by its plain name.
PluginItem PluginRegistrar::RegisterCommand(const CString& name) { return RegisterCommand(name, name); }

PluginItem PluginRegistrar::RegisterMenu(siMenuAnchorPoints anchor, const CString& name, bool displayName, bool dynamic) {
    simhost::RegisteredItem info;
    info.kind = "menu";
    info.name = name.GetAsciiString();
    info.anchor = anchor;
    info.displayName = displayName;
    info.dynamic = dynamic;
    // The item is also of the menu kind, so that a Menu view of the same object can resolve and
    // take entries.
    return Register(GetRef(), std::move(info), kind::Menu);
}

PluginItem PluginRegistrar::RegisterEvent(const CString& name, const siEventID eventId) {
    simhost::RegisteredItem info;
    info.kind = "event";
    info.name = name.GetAsciiString();
    info.eventId = eventId;
    return Register(GetRef(), std::move(info), 0);
}

SIMSDK_DEFINE_VIEW(UIObject, SIObject, class_id::UIObject)
SIMSDK_DEFINE_VIEW(MenuItem, UIObject, class_id::MenuItem)

CStatus MenuItem::PutCommand(const CString& in_command) {
    detail::ItemData* d = Item(*this);
    if (!d) return CStatus::Fail;
    // Replaces the command and leaves the callback as it is, so an item may hold both; PutCallback
    // works the same way round.
    d->menuItemCommand = in_command.GetAsciiString();
    return CStatus::OK;
}

CStatus MenuItem::PutCallback(const CString& in_callback) {
    detail::ItemData* d = Item(*this);
    if (!d) return CStatus::Fail;
    d->menuItemCallback = in_callback.GetAsciiString();
    return CStatus::OK;
}

CStatus MenuItem::PutFilter(const CString& in_filter) {
    detail::ItemData* d = Item(*this);
    if (!d) return CStatus::Fail;
    d->menuFilter = in_filter.GetAsciiString();
    return CStatus::OK;
}

SIMSDK_DEFINE_VIEW(Menu, MenuItem, class_id::Menu)

CStatus Menu::PutFilter(const CString& filter) {
    detail::ItemData* d = Item(*this);
    if (!d) return CStatus::Fail;
    d->menuFilter = filter.GetAsciiString();
    return CStatus::OK;
}

namespace {

// Shared by the three Add calls: creates an entry owned by the menu and appends its id, so entries
// keep the order in which they were added.
CStatus AddItem(Menu& menu, const CString& label, const CString& command, const CString& callback, MenuItem& item) {
    // Cleared before the check, so that on failure the caller gets an empty item and not the one
    // from an earlier call.
    item = MenuItem();
    if (!Item(menu)) return CStatus::Fail;
    Object& entry = RT().objects.Create(label.GetAsciiString(), "menuitem", kind::MenuItem, IdOf(menu.GetRef()), false);
    entry.item = std::make_unique<detail::ItemData>();
    entry.item->menuItemCommand = command.GetAsciiString();
    entry.item->menuItemCallback = callback.GetAsciiString();
    // The menu's data is looked up again after the entry is created instead of keeping a pointer
    // from the check above.
    Item(menu)->menuItems.push_back(entry.id);
    item = MenuItem(RefOf(entry.id));
    return CStatus::OK;
}

}  // namespace

CStatus Menu::AddCommandItem(const CString& label, const CString& command, MenuItem& item) {
    return AddItem(*this, label, command, CString(), item);
}

CStatus Menu::AddCallbackItem(const CString& label, const CString& callback, MenuItem& item) {
    return AddItem(*this, label, CString(), callback, item);
}

// An item with neither label, command nor callback.
CStatus Menu::AddSeparatorItem() {
    // The view is needed only to satisfy AddItem and is dropped; the entry itself stays in the
    // menu's list.
    MenuItem separator;
    return AddItem(*this, CString(), CString(), CString(), separator);
}

SIMSDK_DEFINE_VIEW(Command, SIObject, class_id::Command)

CStatus Command::PutDescription(const CString& text) {
    detail::ItemData* d = Item(*this);
    if (!d) return CStatus::Fail;
    d->description = text.GetAsciiString();
    return CStatus::OK;
}

CString Command::GetDescription() {
    detail::ItemData* d = Item(*this);
    return d ? CString(d->description.c_str()) : CString();
}

CStatus Command::SetFlag(LONG flag, bool on) {
    detail::ItemData* d = Item(*this);
    if (!d) return CStatus::Fail;
    // Adds the flag on first use and overwrites it later. Switching a flag off keeps an entry
    // holding false, which GetFlag reports just like a flag never set.
    d->flags[flag] = on;
    return CStatus::OK;
}

bool Command::GetFlag(LONG flag) {
    detail::ItemData* d = Item(*this);
    if (!d) return false;
    // Uses find because the index operator would add an entry for each flag merely asked about.
    auto it = d->flags.find(flag);
    return it != d->flags.end() && it->second;
}

}  // namespace XSI
