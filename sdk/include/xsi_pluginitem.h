// PluginItem: an item a plug-in registered (operator, command, menu, event).
#pragma once
#include "xsi_siobject.h"

namespace XSI {

class SICPPSDKDECL PluginItem : public SIObject {
public:
    PluginItem();
    ~PluginItem();
    PluginItem(const CRef& in_ref);
    PluginItem(const PluginItem& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    PluginItem& operator=(const PluginItem& in_obj);
    PluginItem& operator=(const CRef& in_ref);

private:
    PluginItem* operator&() const;
    PluginItem* operator&();
};

}  // namespace XSI
