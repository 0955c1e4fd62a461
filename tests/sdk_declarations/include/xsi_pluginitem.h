// PluginItem.
#ifndef SDKDECL_XSI_PLUGINITEM_H
#define SDKDECL_XSI_PLUGINITEM_H
#include "xsi_siobject.h"

namespace XSI {

// Declares the handle that PluginRegistrar's registration methods return. It adds no operations of
// its own beyond identity, construction and assignment.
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

#endif
