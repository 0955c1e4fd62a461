// Loading a plug-in library: XSILoadPlugin, binding each registered item's callbacks by name,
// the command and menu init callbacks; and unloading it again.
// An item whose required callbacks are missing is dropped alone; the rest of the plug-in is used.
#include <algorithm>
#include <exception>
#include "library_loader.h"
#include "runtime.h"

namespace simhost {

using detail::LoadedPlugin;
using detail::Object;
using detail::PluginItemRecord;
using detail::RT;
namespace kind = detail::kind;

namespace {

using EntryPoint = XSI::CStatus (*)(XSI::PluginRegistrar&);

// Drops the loader's explanation; callers here only need to know whether the symbol exists.
void* Symbol(void* handle, const std::string& name) {
    std::string why;
    return detail::LibrarySymbol(handle, name, why);
}

Callback CallbackSymbol(void* handle, const std::string& name) {
    return reinterpret_cast<Callback>(Symbol(handle, name));
}

// Turns an exception from the library into a logged message and Unexpected, so loading and
// unloading can carry on with their own cleanup.
CStatus CallEntryPoint(EntryPoint entry, std::uint64_t registrar, const std::string& what) {
    XSI::PluginRegistrar reg(RefOf(registrar));
    try {
        return entry(reg);
    } catch (...) {
        detail::LogLine(what + " threw an exception", XSI::siErrorMsg);
        return CStatus::Unexpected;
    }
}

// Binds the item's callbacks; false (and a message) when a required one is missing.
bool BindItem(LoadedPlugin& plugin, PluginItemRecord& item) {
    const std::string& name = item.info.name;
    std::vector<std::string> missing;
    // Looks up a required export and notes its full name when absent, so that one message can list
    // all the gaps.
    auto need = [&](const char* suffix) {
        Callback cb = CallbackSymbol(plugin.handle, name + suffix);
        if (!cb) missing.push_back(name + suffix);
        return cb;
    };
    if (item.info.kind == "operator") {
        // Looked up without need, so a missing _Define leaves a null callback and does not reject
        // the operator.
        item.op.define = CallbackSymbol(plugin.handle, name + "_Define");
        item.op.init = need("_Init");
        item.op.update = need("_Update");
        item.op.term = need("_Term");
    } else if (item.info.kind == "command") {
        // Optional for a command but required for a menu. A command "Foo" is accepted with only
        // Foo_Execute exported.
        item.init = CallbackSymbol(plugin.handle, name + "_Init");
        item.execute = need("_Execute");
    } else if (item.info.kind == "menu") {
        item.init = need("_Init");
    } else if (item.info.kind == "event") {
        item.onEvent = need("_OnEvent");
    }
    // An item of a kind not handled above has no required names, so it also passes.
    if (missing.empty()) return true;
    std::string symbols;
    for (const std::string& symbol : missing) symbols += (symbols.empty() ? "" : ", ") + symbol;
    detail::LogLine("Plug-in " + plugin.path + ": the " + item.info.kind + " \"" + name +
                        "\" is not registered: it does not export " + symbols,
                    XSI::siErrorMsg);
    return false;
}

// Removes the table objects of the plug-in but neither closes the library nor drops the record;
// callers do that afterwards.
void EraseItems(LoadedPlugin& plugin) {
    for (const PluginItemRecord& item : plugin.items) RT().objects.Erase(item.object);
    plugin.items.clear();
    RT().objects.Erase(plugin.registrar);
}

// Paths are compared as plain text, so two spellings of one file count as two plug-ins.
LoadedPlugin* FindPlugin(const std::string& path) {
    for (auto& p : RT().plugins)
        if (p->path == path) return p.get();
    return nullptr;
}

// Destroys the record, so pointers and references to it dangle afterwards. It must be the last
// step of a teardown.
void RemovePlugin(const LoadedPlugin* plugin) {
    auto& plugins = RT().plugins;
    plugins.erase(std::remove_if(plugins.begin(), plugins.end(),
                                 [plugin](const std::unique_ptr<LoadedPlugin>& p) { return p.get() == plugin; }),
                  plugins.end());
}

}  // namespace

namespace detail {

// The kind test turns away stale references and objects of other kinds before the records are
// searched.
LoadedPlugin* PluginOfRegistrar(const CRef& registrar) {
    if (!RT().objects.Find(registrar, kind::Registrar)) return nullptr;
    for (auto& p : RT().plugins)
        if (p->registrar == IdOf(registrar)) return p.get();
    return nullptr;
}

CStatus RunItemCallback(const PluginItemRecord& item, Callback cb) { return RunCallback(cb, item.context); }

}  // namespace detail

// Opens the library, lets its entry point register items, binds their callbacks, then runs the
// init callbacks. A failure up to the entry point's return undoes what was done; after that,
// single items can drop out but the load succeeds.
CStatus Host::LoadPlugin(const std::string& path) {
    auto& rt = RT();
    if (FindPlugin(path)) return CStatus::OK;  // already loaded: nothing to do
    std::string why;
    void* handle = detail::OpenLibrary(path, why);
    if (!handle) {
        detail::LogLine("Cannot load the plug-in " + path + ": " + why, XSI::siErrorMsg);
        return CStatus::Fail;
    }
    auto entry = reinterpret_cast<EntryPoint>(detail::LibrarySymbol(handle, "XSILoadPlugin", why));
    if (!entry) {
        detail::LogLine("Cannot load the plug-in " + path + ": it does not export XSILoadPlugin" +
                            (why.empty() ? std::string() : " (" + why + ")"), XSI::siErrorMsg);
        detail::CloseLibrary(handle);
        return CStatus::Fail;
    }
    auto owned = std::make_unique<LoadedPlugin>();
    // Stays valid when owned is moved into the list below, as only the pointer moves.
    LoadedPlugin& plugin = *owned;
    plugin.path = path;
    plugin.info.path = path;
    plugin.handle = handle;
    // Created outside the scene, so FindByFullName does not return it.
    plugin.registrar = rt.objects.Create(path, "PluginRegistrar", kind::Registrar, 0, false).id;
    // The record is listed before the entry point runs, because PluginOfRegistrar finds it through
    // this list when given the registrar.
    rt.plugins.push_back(std::move(owned));

    const CStatus loaded = CallEntryPoint(entry, plugin.registrar, "XSILoadPlugin of " + path);
    if (!loaded.Succeeded()) {
        detail::LogLine("Cannot load the plug-in " + path + ": XSILoadPlugin returned " +
                            loaded.GetDescription().GetAsciiString(), XSI::siErrorMsg);
        // Items registered before the failure go too. The order matters: the record is removed
        // last because plugin refers to it.
        EraseItems(plugin);
        detail::CloseLibrary(handle);
        RemovePlugin(&plugin);
        return loaded;
    }

    std::vector<PluginItemRecord> bound;
    for (PluginItemRecord& item : plugin.items) {
        // Rejected items lose their table object here, and their record when the bound list
        // replaces the items.
        if (BindItem(plugin, item)) bound.push_back(item);
        else RT().objects.Erase(item.object);
    }
    plugin.items = bound;
    // Operator types are entered before any init callback runs. A type name already present is
    // overwritten with this plug-in's callbacks and path.
    for (const PluginItemRecord& item : plugin.items)
        if (item.info.kind == "operator") rt.operatorTypes[item.info.name] = detail::OperatorType{item.op, path};
    // The host defines commands and builds menus once, right after loading.
    for (const PluginItemRecord& item : bound)
        if ((item.info.kind == "command" || item.info.kind == "menu") && item.init)
            detail::RunItemCallback(item, item.init);
    return CStatus::OK;
}

// Everything that calls into the library comes first, then the references to its code are dropped,
// and only then is it closed.
CStatus Host::UnloadPlugin(const std::string& path) {
    auto& rt = RT();
    LoadedPlugin* plugin = FindPlugin(path);
    if (!plugin) {
        detail::LogLine("Cannot unload the plug-in " + path + ": it is not loaded", XSI::siErrorMsg);
        return CStatus::Fail;
    }
    // Its operators end first and stay in the scene without callbacks: they pass their input through.
    for (std::uint64_t id : rt.objects.Ids()) {
        // Ids() is a snapshot, and a term callback may erase objects listed in it, so each id is
        // looked up afresh.
        Object* o = rt.objects.Find(id);
        if (o && o->op && o->op->pluginPath == path) detail::TerminateOperator(*o);
    }
    // This export is optional and its status does not stop the unload. The registrar object must
    // still exist here, as it is passed to the call.
    if (auto exit = reinterpret_cast<EntryPoint>(Symbol(plugin->handle, "XSIUnloadPlugin")))
        CallEntryPoint(exit, plugin->registrar, "XSIUnloadPlugin of " + path);
    // These entries hold callback addresses inside the library, so they go before it is closed.
    // Taking the iterator from erase keeps the loop valid.
    for (auto it = rt.operatorTypes.begin(); it != rt.operatorTypes.end();)
        it = it->second.pluginPath == path ? rt.operatorTypes.erase(it) : std::next(it);
    EraseItems(*plugin);
    // The handle is read from the record, so the record can only be removed after this.
    detail::CloseLibrary(plugin->handle);
    RemovePlugin(plugin);
    return CStatus::OK;
}

std::vector<PluginInfo> Host::Plugins() const {
    std::vector<PluginInfo> out;
    for (const auto& p : RT().plugins) out.push_back(p->info);
    return out;
}

// An unknown path gives an empty list, the same as a plug-in without items.
std::vector<RegisteredItem> Host::Items(const std::string& path) const {
    std::vector<RegisteredItem> out;
    if (LoadedPlugin* p = FindPlugin(path))
        for (const PluginItemRecord& item : p->items) out.push_back(item.info);
    return out;
}

// Combines two sources: the registered name and anchor come from the plug-in's record, the
// displayed name, filter and entries from the item's table object.
std::vector<MenuInfo> Host::Menus() const {
    std::vector<MenuInfo> out;
    for (const auto& p : RT().plugins)
        for (const PluginItemRecord& item : p->items) {
            if (item.info.kind != "menu") continue;
            Object* o = RT().objects.Find(item.object);
            if (!o) continue;
            MenuInfo menu;
            menu.registeredName = item.info.name;
            menu.anchor = item.info.anchor;
            menu.name = o->item->menuName;
            menu.filter = o->item->menuFilter;
            // Entries whose object has been erased are skipped, so the list can be shorter than
            // the stored ids.
            for (std::uint64_t id : o->item->menuItems)
                if (Object* entry = RT().objects.Find(id)) menu.items.emplace_back(entry->name, entry->item->menuItemCommand);
            out.push_back(std::move(menu));
        }
    return out;
}

}  // namespace simhost
