// SceneItem.
#ifndef SDKDECL_XSI_SCENEITEM_H
#define SDKDECL_XSI_SCENEITEM_H
#include "xsi_projectitem.h"

namespace XSI {

// Declares a ProjectItem subclass that adds only construction, assignment and class queries.
class SICPPSDKDECL SceneItem : public ProjectItem {
public:
    SceneItem();
    ~SceneItem();
    SceneItem(const CRef& in_ref);
    SceneItem(const SceneItem& in_obj);
    bool IsA(siClassID in_classID) const;
    siClassID GetClassID() const;
    SceneItem& operator=(const SceneItem& in_obj);
    SceneItem& operator=(const CRef& in_ref);

private:
    // Both forms are private, so applying & to a SceneItem does not compile outside the class.
    SceneItem* operator&() const;
    SceneItem* operator&();
};

}  // namespace XSI

#endif
