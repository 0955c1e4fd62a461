// The class ids of the SDK's views and the object kinds behind them.
#include "class_ids.h"

#include "object_kinds.h"

namespace simhost {
namespace detail {
namespace {

// One row per class, read in two directions: kinds answers which objects a view may hold, marker
// answers which class an object reports. A new object kind needs a row with its bit as marker,
// otherwise ClassOfKinds falls back to SIObject for it.
struct ClassEntry {
    XSI::siClassID id;
    std::uint32_t kinds;  // what a view of the class accepts
    std::uint32_t marker; // an object with this kind bit has this class as its most specific one (0: never)
    const char* name;
};

// Most specific first, so that ClassOfKinds finds an object's own class before its bases.
const ClassEntry kClasses[] = {
    {XSI::siEnvelopeID, kind::Envelope, kind::Envelope, "Envelope"},
    {XSI::siCustomOperatorID, kind::CustomOperator, kind::CustomOperator, "CustomOperator"},
    {XSI::siOperatorID, kind::Operator | kind::CustomOperator | kind::Envelope, kind::Operator, "Operator"},
    {XSI::siEnvelopeWeightID, kind::EnvelopeWeight, kind::EnvelopeWeight, "EnvelopeWeight"},
    {class_id::ClusterProperty, kind::ClusterProperty | kind::EnvelopeWeight, kind::ClusterProperty, "ClusterProperty"},
    {XSI::siKinematicStateID, kind::KineState, kind::KineState, "KinematicState"},
    {class_id::StaticKinematicState, kind::StaticKineState, kind::StaticKineState, "StaticKinematicState"},
    {class_id::Kinematics, kind::Kinematics, kind::Kinematics, "Kinematics"},
    {class_id::Property, kind::Kinematics | kind::StaticKineState | kind::ClusterProperty | kind::EnvelopeWeight, 0,
     "Property"},
    {XSI::siParameterID, kind::Parameter | kind::KineState, kind::Parameter, "Parameter"},
    {XSI::siX3DObjectID, kind::X3DObject, kind::X3DObject, "X3DObject"},
    {class_id::SceneItem, kind::X3DObject, 0, "SceneItem"},
    {XSI::siPrimitiveID, kind::Primitive, kind::Primitive, "Primitive"},
    {XSI::siPolygonMeshID, kind::Geometry, kind::Geometry, "PolygonMesh"},
    {XSI::siGeometryID, kind::Geometry, 0, "Geometry"},
    {class_id::Port, kind::Port, kind::Port, "Port"},
    {class_id::OperatorContext, kind::OperatorContext, kind::OperatorContext, "OperatorContext"},
    {class_id::Context, kind::Context | kind::OperatorContext, kind::Context, "Context"},
    {class_id::Application, kind::Application, kind::Application, "Application"},
    {class_id::Selection, kind::Selection, kind::Selection, "Selection"},
    {class_id::PluginRegistrar, kind::Registrar, kind::Registrar, "PluginRegistrar"},
    {class_id::Command, kind::Command, kind::Command, "Command"},
    {class_id::Menu, kind::Menu, kind::Menu, "Menu"},
    {class_id::MenuItem, kind::Menu | kind::MenuItem, kind::MenuItem, "MenuItem"},
    {class_id::UIObject, kind::Menu | kind::MenuItem, 0, "UIObject"},
    {class_id::PluginItem, kind::PluginItem, kind::PluginItem, "PluginItem"},
    {class_id::ProjectItem, kind::Any, 0, "ProjectItem"},
    {XSI::siSIObjectID, kind::Any, 0, "SIObject"},
};

}  // namespace

// Gives the mask to test an object's kind bits against. For siOperatorID it holds three bits, so
// custom operators and envelopes pass as operators too. An id not in the table gives 0, which no
// object matches.
std::uint32_t KindsOfClass(XSI::siClassID id) {
    for (const ClassEntry& c : kClasses)
        if (c.id == id) return c.kinds;
    return 0;
}

// Tests marker, not kinds, because base classes accept their derived kinds as well: a KineState
// object may be viewed as a Parameter, yet it reports siKinematicStateID. If several marker bits
// are set, the earliest row wins.
XSI::siClassID ClassOfKinds(std::uint32_t kinds) {
    for (const ClassEntry& c : kClasses)
        if ((kinds & c.marker) != 0) return c.id;
    // Kind bits that match no marker still mean that an object exists, so it reports the general
    // SIObject class; only 0 gives the unknown id.
    return kinds != 0 ? XSI::siSIObjectID : XSI::siUnknownClassID;
}

// Returns a string literal, so the pointer stays valid for the whole run and is never null; an
// unlisted id gives an empty string.
const char* ClassName(XSI::siClassID id) {
    for (const ClassEntry& c : kClasses)
        if (c.id == id) return c.name;
    return "";
}

}  // namespace detail
}  // namespace simhost
