// The host runtime's state, shared by the SDK views and the Host API, and the internal
// operations that more than one file of the runtime uses.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "runtime_objects.h"

namespace simhost {
namespace detail {

// The one operator running inside an evaluation, and the buffers it reads and writes.
struct ActiveEvaluation {
    std::uint64_t primitive = 0, op = 0;
    SharedPositions input, output;
};

struct PluginItemRecord {
    RegisteredItem info;
    std::uint64_t object = 0, context = 0;
    Callback init = nullptr, execute = nullptr, onEvent = nullptr;
    OperatorCallbacks op;
};

struct LoadedPlugin {
    std::string path;
    void* handle = nullptr;
    std::uint64_t registrar = 0;
    PluginInfo info;
    std::vector<PluginItemRecord> items;  // registration order
};

struct OperatorType {
    OperatorCallbacks callbacks;
    std::string pluginPath;  // empty: RegisterOperatorCallbacks
};

struct Runtime {
    ObjectTable objects;
    std::uint64_t application = 0, selection = 0;
    std::vector<LogEntry> log;
    bool echo = false;
    CRefArray selectionItems;
    double currentFrame = 1.0;
    std::map<std::string, OperatorType> operatorTypes;
    std::vector<std::unique_ptr<LoadedPlugin>> plugins;
    std::map<std::string, ULONG> commandFaults;
    std::set<std::string> throwingCommands;
    ActiveEvaluation* active = nullptr;
    // Host::Evaluate's copy of the stack it runs, one per nesting level, reused from one
    // evaluation to the next so that an evaluation allocates nothing.
    std::vector<std::unique_ptr<std::vector<std::uint64_t>>> stackCopies;
    size_t evaluationDepth = 0;
};

// Never destroyed: plug-ins may still hold handles while the process exits.
Runtime& RT();

void LogLine(const std::string& text, long severity);

// The frame a time argument stands for: DBL_MAX (anything from 1e300 on) is the current frame.
double ResolveTime(double time);
CTransformation GlobalTransformAt(const X3DData& x3d, double frame);

std::uint64_t MakeObjectParameter(Object& owner, const std::string& name, const CValue& value);
ParameterData* FindParameter(const Object& owner, const std::string& name);

// Runs an operator callback; a throwing callback counts as a failure, never escapes.
CStatus RunCallback(Callback cb, std::uint64_t contextId);
std::uint64_t OperatorContextOf(Object& op);
// Calls the term callback of a live custom operator and detaches its callbacks.
void TerminateOperator(Object& op);
// Terminates the custom operators in the subtree, then erases it and unlinks it from stacks.
void DeleteSubtree(std::uint64_t id);

// Output primitive of an operator (target of its last port), 0 when none.
std::uint64_t OutputPrimitiveOf(const Object& op);
// A port target as the operator sees it: its own primitive comes with the INPUT view while it runs.
CRef PortTargetRef(const Object& op, const Object& port);

// A new operator object on `primitive` (its parent) with the built-in operator parameters,
// its input ports connected to `inputs` in order, one output port on `primitive` (unless
// !withPorts), and its context.
Object& MakeOperator(std::uint64_t primitive, const std::string& name, const std::string& type,
                     std::uint32_t kinds, const std::vector<std::uint64_t>& inputs, bool withPorts = true);
// Puts `item` at the top of construction region `region` (a siConstructionMode, 0 to 3) of the
// primitive's stack, just below the marker that closes the region.
void InsertIntoRegion(PrimitiveData& primitive, std::uint64_t item, int region);
// The primitive a mesh object or a primitive reference stands for.
Object* ResolvePrimitive(const CRef& meshOrPrimitive);

// Runs an item callback of a plug-in (command, menu, event) with the item's own context.
CStatus RunItemCallback(const PluginItemRecord& item, Callback cb);
LoadedPlugin* PluginOfRegistrar(const CRef& registrar);

CStatus EvaluateEnvelope(Object& op, double frame, ActiveEvaluation& eval);

}  // namespace detail

using detail::IdOf;
using detail::RefOf;

}  // namespace simhost
