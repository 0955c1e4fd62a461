// The kind bits of host objects, matched against a view's kindMask to decide whether the view is valid.
#pragma once
#include <cstdint>

namespace simhost {
namespace detail {
namespace kind {

constexpr std::uint32_t X3DObject = 1u << 0;
constexpr std::uint32_t Kinematics = 1u << 1;
constexpr std::uint32_t KineState = 1u << 2;
constexpr std::uint32_t StaticKineState = 1u << 3;
constexpr std::uint32_t Primitive = 1u << 4;
constexpr std::uint32_t Geometry = 1u << 5;
constexpr std::uint32_t Parameter = 1u << 6;
constexpr std::uint32_t Operator = 1u << 7;
constexpr std::uint32_t CustomOperator = 1u << 8;
constexpr std::uint32_t Envelope = 1u << 9;
constexpr std::uint32_t Marker = 1u << 10;
constexpr std::uint32_t Port = 1u << 11;
constexpr std::uint32_t Cluster = 1u << 12;
constexpr std::uint32_t ClusterProperty = 1u << 13;
constexpr std::uint32_t EnvelopeWeight = 1u << 14;
constexpr std::uint32_t Context = 1u << 15;
constexpr std::uint32_t OperatorContext = 1u << 16;
constexpr std::uint32_t Registrar = 1u << 17;
constexpr std::uint32_t PluginItem = 1u << 18;
constexpr std::uint32_t Command = 1u << 19;
constexpr std::uint32_t Menu = 1u << 20;
constexpr std::uint32_t MenuItem = 1u << 21;
constexpr std::uint32_t Selection = 1u << 22;
constexpr std::uint32_t Application = 1u << 23;
constexpr std::uint32_t Container = 1u << 24;

constexpr std::uint32_t Any = 0xFFFFFFFFu;
// What ProjectItem::BelongsTo(siOperatorFamily) answers true for.
constexpr std::uint32_t OperatorFamily = Operator | Marker;

}  // namespace kind

// Which geometry a primitive reference stands for (CRef::GetView).
enum View : std::int32_t { kViewNormal = 0, kViewInput = 1, kViewOutput = 2 };

}  // namespace detail
}  // namespace simhost
