// The simulated host's runtime, as the host program and the tests drive it: the scene,
// the plug-in loader, commands, events, evaluation, the log and fault injection.
// Plug-ins never include this; they see only the SDK surface (sdk/include, the real header names).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "simhost/sdk_headers.h"

namespace simhost {

using XSI::CRef;
using XSI::CRefArray;
using XSI::CStatus;
using XSI::CValue;
using XSI::CValueArray;
using XSI::MATH::CQuaternion;
using XSI::MATH::CTransformation;
using XSI::MATH::CVector3;

// ---- what the host knows of a handle beyond the SDK
// The object a reference names (0: nothing); ids are never reused.
std::uint64_t ObjectId(const CRef& ref);
// A reference to the object of that id; `view` says which geometry a primitive reference
// stands for inside an evaluation (0 the primitive's own).
CRef RefOfId(std::uint64_t id, std::int32_t view = 0);
std::int32_t ViewOf(const CRef& ref);
// The transform with its scaling part replaced (rotation and translation kept): S · R · T.
void SetScaling(CTransformation& transform, const CVector3& scaling);
// The unit rotation of `radians` about an axis (normalised here); the identity for a zero axis.
CQuaternion AxisAngle(double ax, double ay, double az, double radians);
// The text as UTF-8.
inline std::string Utf8(const XSI::CString& text) { return text.GetAsciiString(); }

struct LogEntry {
    std::string text;  // UTF-8
    long severity;
};

// A transform key: at `frame` the object's global transform is `transform`.
struct TransformKey {
    double frame;
    CTransformation transform;
};

// Polygon faces: faceCounts[f] vertex indices per face f, all concatenated in faceIndices.
struct MeshTopology {
    std::vector<std::int32_t> faceCounts;
    std::vector<std::int32_t> faceIndices;
};

// Operator callbacks registered without a library (tests of operator code linked in directly).
using Callback = CStatus (*)(CRef&);
struct OperatorCallbacks {
    Callback define = nullptr, init = nullptr, update = nullptr, term = nullptr;
};

struct PluginInfo {
    std::string path, name, author, email, url;
    long major = 0, minor = 0;
};

struct RegisteredItem {
    std::string kind;  // "operator", "command", "menu", "event"
    std::string name;
    std::string scriptName;  // commands: the second text argument
    long anchor = 0;         // menus
    bool displayName = false, dynamic = false;  // menus
    long eventId = 0;        // events
};

struct MenuInfo {
    std::string registeredName, name, filter;
    long anchor = 0;
    std::vector<std::pair<std::string, std::string>> items;  // (label, command)
};

// Names of the region markers of an operator stack.
extern const char* const kRegionModeling;       // "Modeling"
extern const char* const kRegionShapeModeling;  // "Shape Modeling"
extern const char* const kRegionAnimation;      // "Animation"
// Class id that "FindObjects" answers with every custom operator of the scene.
extern const char* const kCustomOperatorClassId;  // "{72936430-9B0C-4167-8CA7-C30FC2188BB9}"

class Host {
public:
    static Host& Get();

    // An empty scene, current frame 1, empty log, no selection, no faults. Loaded plug-ins stay.
    void NewScene();

    // ---- scene building
    // A 3D object (bone, null) under `parent` (invalid: the scene root). Its static kinematic
    // state is `staticPose`; its global kinematic state is `global` until keys are set.
    CRef AddX3DObject(const std::string& name, CRef parent, const CTransformation& staticPose,
                      const CTransformation& global);
    // Keys of the global transform, sorted by frame here; between keys translation and scaling
    // are linear and rotation is a shortest-path slerp; outside, the nearest key holds.
    void SetGlobalKeys(CRef object, std::vector<TransformKey> keys);
    void SetStaticPose(CRef object, const CTransformation& staticPose);
    // A polygon mesh object with its "polymsh" primitive and an empty operator stack that holds
    // the markers "Modeling", "Shape Modeling", "Animation" (bottom first).
    CRef AddPolygonMesh(const std::string& name, CRef parent, const CTransformation& staticPose,
                        const CTransformation& global, std::vector<CVector3> points,
                        MeshTopology topology);
    CRef PrimitiveOf(CRef meshObject) const;
    // The host's envelope operator on `meshObject` with an envelope weight property of
    // P · deformers.size() weights in percent (point after point), at the top of the Animation
    // region, with the input ports of the envelope layout and one output port.
    CRef AddEnvelope(CRef meshObject, const CRefArray& deformers, std::vector<double> weights);
    CRef WeightPropertyOf(CRef envelope) const;

    // ---- operator stack
    CRefArray Stack(CRef primitive) const;  // bottom first, markers included
    void SetStack(CRef primitive, const CRefArray& order);  // a permutation of (a subset of) the items
    // An object of the operator family (a marker, or an inert operator) at `position` of the stack
    // (-1: top).
    CRef AddStackObject(CRef primitive, const std::string& name, const std::string& type, int position = -1);

    // ---- custom operators
    void RegisterOperatorCallbacks(const std::string& name, OperatorCallbacks callbacks);
    // What "AddCustomOp" does: a custom operator of a registered name, writing `output`
    // (a primitive), with `inputs` connected in order to group 0, added at the top of `region`, a
    // siConstructionMode (0 Modeling, 1 PrimaryShape, 2 Animation, 3 SecondaryShape, 4 Default,
    // the current mode: Modeling here); its define and init callbacks run. `created` receives it.
    CStatus AddCustomOperator(const std::string& type, CRef output, const CRefArray& inputs,
                              const std::string& name, int region, CRef* created = nullptr);
    int UpdateCount(CRef op) const;
    CStatus LastUpdateStatus(CRef op) const;
    // A context reference for calling an operator's callbacks directly.
    CRef MakeOperatorContext(CRef op, double frame);

    // ---- evaluation
    void SetCurrentFrame(double frame);
    double CurrentFrame() const;
    // Runs the primitive's stack at `frame` (the meshObject's primitive, or a primitive); while it
    // runs, the scene's current frame is `frame`.
    CStatus Evaluate(CRef meshOrPrimitive, double frame);
    std::vector<CVector3> Positions(CRef meshOrPrimitive) const;  // last evaluated result
    std::vector<CVector3> BasePositions(CRef meshOrPrimitive) const;
    MeshTopology Topology(CRef meshOrPrimitive) const;
    // Primitives whose evaluation is due (a parameter changed since their last evaluation)
    // are evaluated at the current frame; returns how many.
    int EvaluateDirty();

    // ---- selection, commands, events
    void SetSelection(const CRefArray& items);
    CStatus ExecuteCommand(const std::string& name, const CValueArray& args, CValue& result);
    void OpenScene();   // fires the scene-open event, then evaluates dirty primitives
    void ImportFile();  // fires the file-import event, then evaluates dirty primitives

    // ---- plug-ins
    CStatus LoadPlugin(const std::string& path);
    CStatus UnloadPlugin(const std::string& path);
    std::vector<PluginInfo> Plugins() const;
    std::vector<RegisteredItem> Items(const std::string& path) const;
    std::vector<MenuInfo> Menus() const;  // built by the menus' init callbacks at load

    // ---- log
    const std::vector<LogEntry>& Log() const;
    void ClearLog();
    void SetLogEcho(bool toStderr);

    // ---- fault injection
    void DisconnectPort(CRef op, int portIndex);                    // target becomes nothing
    void ConnectPort(CRef op, int portIndex, CRef target);
    void SetGeometryMissing(CRef meshOrPrimitive, bool missing);     // GetGeometry not valid
    void FailPositionWrites(CRef meshOrPrimitive, CStatus status);   // OK clears
    void FailCommand(const std::string& name, CStatus status);      // OK clears
    void ThrowFromCommand(const std::string& name, bool throws);    // std::bad_alloc out of ExecuteCommand
    void SetKinematicsMissing(CRef object, bool missing);           // GetKinematics not valid
    void SetStaticKinematicsMissing(CRef object, bool missing);     // GetStaticKinematicState not valid
    void DeleteObject(CRef object);                                 // every reference to it goes invalid
    void SetDeformers(CRef weightProperty, const CRefArray& deformers);
    void SetWeights(CRef weightProperty, std::vector<double> weights, int valuesPerElement);
    void RemoveParameter(CRef owner, const std::string& name);

private:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
};

}  // namespace simhost
