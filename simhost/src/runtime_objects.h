// The process-wide object table: every host object by id, with the data of its kind.
// Ids are never reused, so a reference to a deleted object simply stops resolving; objects are
// heap-allocated, so an Object& stays valid while others are created.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "object_kinds.h"
#include "simhost/host.h"
#include "sdk_access.h"

namespace simhost {
namespace detail {

using Positions = std::vector<XSI::MATH::CVector3>;

struct X3DData {
    CTransformation staticPose, global;
    std::vector<TransformKey> keys;  // sorted by frame
    std::uint64_t kinematics = 0, globalState = 0, localState = 0, staticState = 0, primitive = 0;
    bool kinematicsMissing = false, staticMissing = false;
};

struct PrimitiveData {
    SharedPositions base, result;
    MeshTopology topology;
    std::vector<std::uint64_t> stack;  // bottom first, markers included
    std::uint64_t geometry = 0;
    bool dirty = false, geometryMissing = false;
    XSI::CStatus writeFault;
};

struct PortData {
    std::uint64_t op = 0;
    std::uint64_t target = 0;  // 0: disconnected
    LONG type = XSI::siPortInput;
};

struct OperatorData {
    std::vector<std::uint64_t> ports;  // inputs in connection order, then the output
    std::uint64_t context = 0;         // reused for every callback of this operator
    OperatorCallbacks callbacks;       // custom operators; cleared once terminated
    bool live = false;                 // init ran and term has not
    std::string pluginPath;            // empty: registered without a library
    int updateCount = 0;
    XSI::CStatus lastUpdate;
    // Envelope operators.
    std::vector<std::uint64_t> deformers;
    std::uint64_t weightProperty = 0;
    std::shared_ptr<Positions> scratch[2];  // output buffers, reused while nobody else holds them (position_write.h)
    // The envelope's per-evaluation storage, kept so that an evaluation allocates nothing:
    // per weight column the folded skinning matrix, and the point loop's scratch.
    std::vector<double> affine;
    std::vector<std::uint64_t> columnBits;
    Positions envelopeResult;  // the point loop's output, before it is written into the geometry
};

struct WeightData {
    std::shared_ptr<const std::vector<double>> values;
    int valuesPerElement = 0;
    // Kept as the SDK hands it out: operators ask on every evaluation, and a shared copy
    // allocates nothing.
    XSI::CRefArray deformers;
};

struct ParameterData {
    CValue value;
    LONG flags = 0;
};

struct ContextData {
    std::uint64_t source = 0;
    double time = 0.0;
    std::map<std::string, CValue> attributes;
};

struct ItemData {  // a registered plug-in item, and the Command / Menu views of it
    std::string description;
    std::map<LONG, bool> flags;
    std::string menuName, menuFilter;
    std::vector<std::uint64_t> menuItems;
    std::string menuItemCommand, menuItemCallback;  // for MenuItem objects
};

struct Object {
    std::uint64_t id = 0;
    std::string name, type;
    std::uint32_t kind = 0;
    std::uint64_t parent = 0;
    std::uint64_t owner = 0;   // the X3D object of kinematics and states, the primitive of a geometry
    bool scene = true;         // false: survives NewScene (plug-in items, application)
    std::vector<std::uint64_t> children;
    void* userData = nullptr;
    LONG capabilities = 0;  // ProjectItem::PutCapabilityFlag

    std::unique_ptr<X3DData> x3d;
    std::unique_ptr<PrimitiveData> primitive;
    std::unique_ptr<PortData> port;
    std::unique_ptr<OperatorData> op;
    std::unique_ptr<WeightData> weights;
    std::unique_ptr<ParameterData> parameter;
    std::unique_ptr<ContextData> context;
    std::unique_ptr<ItemData> item;
};

class ObjectTable {
public:
    ObjectTable();
    Object* Find(std::uint64_t id) const;
    Object* Find(const CRef& ref) const { return Find(IdOf(ref)); }
    // The object when it exists and is of one of the kinds in `mask`.
    Object* Find(const CRef& ref, std::uint32_t mask) const;
    Object& Create(const std::string& name, const std::string& type, std::uint32_t kind,
                   std::uint64_t parent, bool scene = true);
    // Removes the object and its children from the table (no callbacks run here).
    void Erase(std::uint64_t id);
    std::string FullName(const Object& o) const;
    std::uint64_t FindByFullName(const std::string& fullName) const;  // 0: none
    Object* Child(const Object& parent, const std::string& name, std::uint32_t mask = kind::Any) const;
    // Ids of all live objects, in creation order.
    std::vector<std::uint64_t> Ids() const;
    // The ids of `root` and everything under it.
    void Subtree(std::uint64_t root, std::vector<std::uint64_t>& out) const;

private:
    std::vector<std::unique_ptr<Object>> m_objects;  // index = id; slot 0 is nothing
};

}  // namespace detail
}  // namespace simhost
