// Scene events: after a scene is opened or a file imported, the plug-ins that registered the
// event are called, then every primitive that became due is evaluated.
#include "runtime.h"

namespace simhost {

using detail::PluginItemRecord;
using detail::RT;

namespace {

void FireEvent(long eventId) {
    std::vector<PluginItemRecord> handlers;  // copied: a handler may load or unload plug-ins
    for (const auto& p : RT().plugins)
        for (const PluginItemRecord& item : p->items)
            if (item.info.kind == "event" && item.info.eventId == eventId && item.onEvent) handlers.push_back(item);
    for (const PluginItemRecord& item : handlers)
        if (RefOf(item.context).IsValid())  // its plug-in may have gone in an earlier handler
            detail::RunItemCallback(item, item.onEvent);
}

}  // namespace

void Host::OpenScene() {
    FireEvent(XSI::siOnEndSceneOpen);
    EvaluateDirty();
}

void Host::ImportFile() {
    FireEvent(XSI::siOnEndFileImport);
    EvaluateDirty();
}

}  // namespace simhost
