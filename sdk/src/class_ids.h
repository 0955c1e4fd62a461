// Which host object kinds each SDK class id stands for, both ways.
#pragma once
#include <cstdint>
#include "xsi_decl.h"

namespace simhost {
namespace detail {

// Ids of the classes whose ids the SDK headers do not name: numbers of the simulated host's own,
// within the enumeration's range (0 to 255) and used by none of its names.
namespace class_id {
constexpr XSI::siClassID ProjectItem = static_cast<XSI::siClassID>(200);
constexpr XSI::siClassID Property = static_cast<XSI::siClassID>(201);
constexpr XSI::siClassID SceneItem = static_cast<XSI::siClassID>(202);
constexpr XSI::siClassID Kinematics = static_cast<XSI::siClassID>(203);
constexpr XSI::siClassID StaticKinematicState = static_cast<XSI::siClassID>(204);
constexpr XSI::siClassID ClusterProperty = static_cast<XSI::siClassID>(205);
constexpr XSI::siClassID Port = static_cast<XSI::siClassID>(206);
constexpr XSI::siClassID Context = static_cast<XSI::siClassID>(207);
constexpr XSI::siClassID OperatorContext = static_cast<XSI::siClassID>(208);
constexpr XSI::siClassID Application = static_cast<XSI::siClassID>(209);
constexpr XSI::siClassID Selection = static_cast<XSI::siClassID>(210);
constexpr XSI::siClassID PluginRegistrar = static_cast<XSI::siClassID>(211);
constexpr XSI::siClassID PluginItem = static_cast<XSI::siClassID>(212);
constexpr XSI::siClassID UIObject = static_cast<XSI::siClassID>(213);
constexpr XSI::siClassID MenuItem = static_cast<XSI::siClassID>(214);
constexpr XSI::siClassID Menu = static_cast<XSI::siClassID>(215);
constexpr XSI::siClassID Command = static_cast<XSI::siClassID>(216);
}  // namespace class_id

// The kind bits a view of class `id` accepts (0 for an unknown id).
std::uint32_t KindsOfClass(XSI::siClassID id);
// The most specific class of an object of these kind bits.
XSI::siClassID ClassOfKinds(std::uint32_t kinds);
const char* ClassName(XSI::siClassID id);

}  // namespace detail
}  // namespace simhost
