// Commands by name: the host's own "AddCustomOp" and "FindObjects", and those plug-ins register.
#include <new>

#include "runtime.h"

namespace simhost {

using detail::Object;
using detail::PluginItemRecord;
using detail::RT;
namespace kind = detail::kind;
using XSI::CString;

namespace {

// Logs the reason and hands back the status, so a check can refuse the call in one return
// statement.
CStatus BadArgument(const std::string& command, const std::string& why) {
    detail::LogLine(command + ": " + why, XSI::siErrorMsg);
    return CStatus::InvalidArgument;
}

// Arguments: type, output primitive, inputs (CRefArray or CValueArray of CRef), name, and the
// construction mode (a siConstructionMode) that names the region the operator goes into.
CStatus AddCustomOp(const CValueArray& args, CValue& result) {
    const char* cmd = "AddCustomOp";
    // The checks run in argument order and all come before the operator is created, so a refused
    // call leaves nothing behind in the scene.
    if (args.GetCount() != 5) return BadArgument(cmd, "expects 5 arguments, got " + std::to_string(args.GetCount()));
    if (args[0].m_t != CValue::siString) return BadArgument(cmd, "argument 1 must be the operator type");
    if (args[1].m_t != CValue::siRef) return BadArgument(cmd, "argument 2 must be the output primitive");
    CRefArray inputs;
    const CValue& in = args[2];
    if (in.m_t == CValue::siRefArray) {
        inputs = in;
    } else if (in.m_t == CValue::siArray) {
        const CValueArray values = in;
        for (LONG i = 0; i < values.GetCount(); ++i) {
            if (values[i].m_t != CValue::siRef) return BadArgument(cmd, "argument 3 must hold references only");
            inputs.Add(values[i]);
        }
    } else {
        return BadArgument(cmd, "argument 3 must be the list of inputs");
    }
    // An empty value passes as a missing name; any other type that is not a string is refused.
    if (args[3].m_t != CValue::siString && !args[3].IsEmpty())
        return BadArgument(cmd, "argument 4 must be the operator's name");
    // The type must match exactly: a mode passed as a double is refused, not converted.
    if (args[4].m_t != CValue::siInt4) return BadArgument(cmd, "argument 5 must be the construction mode");
    CRef created;
    const CStatus status = Host::Get().AddCustomOperator(static_cast<CString>(args[0]).GetAsciiString(), args[1],
                                                         inputs, static_cast<CString>(args[3]).GetAsciiString(),
                                                         static_cast<LONG>(args[4]), &created);
    // Depends on the reference, not the status, so an operator that was created is reported even
    // beside a failing status.
    if (created.IsValid()) result = CValue(created);
    return status;
}

// Arguments: a name pattern (unused) and a class id; the custom operator class lists them all.
CStatus FindObjects(const CValueArray& args, CValue& result) {
    // Extra arguments are ignored here, whereas AddCustomOp insists on exactly five.
    if (args.GetCount() < 2) return BadArgument("FindObjects", "expects 2 arguments");
    CValueArray found;
    const CString classId = args[1];
    // Case does not matter in the class id. Any other id is no error: the result is an empty array
    // with status OK.
    if (classId.IsEqualNoCase(CString(kCustomOperatorClassId)))
        for (std::uint64_t id : RT().objects.Ids()) {
            Object* o = RT().objects.Find(id);
            if (o && o->scene && (o->kind & kind::CustomOperator)) found.Add(CValue(RefOf(id)));
        }
    result = CValue(found);
    return CStatus::OK;
}

// The first match in plug-in order wins, by either name. The pointer leads into the plug-in's own
// item list, so it holds only while that list is unchanged.
const PluginItemRecord* PluginCommand(const std::string& name) {
    for (const auto& p : RT().plugins)
        for (const PluginItemRecord& item : p->items)
            if (item.info.kind == "command" && (item.info.name == name || item.info.scriptName == name)) return &item;
    return nullptr;
}

}  // namespace

CStatus Host::ExecuteCommand(const std::string& name, const CValueArray& args, CValue& result) {
    result = CValue();
    // As a host out of memory would: the exception comes out of the SDK call.
    if (RT().throwingCommands.count(name) != 0) throw std::bad_alloc();
    // Faults are looked up before the command itself, so built-in, plug-in and even unknown names
    // can be made to fail, and nothing runs.
    auto fault = RT().commandFaults.find(name);
    if (fault != RT().commandFaults.end()) return CStatus(fault->second);
    // The built-in names are tried first, so a plug-in command of the same name is never reached.
    if (name == "AddCustomOp") return AddCustomOp(args, result);
    if (name == "FindObjects") return FindObjects(args, result);
    if (const PluginItemRecord* item = PluginCommand(name)) {
        const PluginItemRecord command = *item;  // the callback may load or unload plug-ins
        if (Object* context = RT().objects.Find(command.context)) {
            // Without this, a ReturnValue left by an earlier run would be taken for this run's
            // result.
            context->context->attributes.clear();
            context->context->attributes["Arguments"] = CValue(args);
        }
        const CStatus status = detail::RunItemCallback(command, command.execute);
        // Looked up afresh because the callback may have removed the context, which would leave
        // the earlier pointer dangling.
        if (Object* context = RT().objects.Find(command.context)) {
            // A value the callback set is passed on even when its status is a failure; with none
            // set, result stays empty.
            auto it = context->context->attributes.find("ReturnValue");
            if (it != context->context->attributes.end()) result = it->second;
        }
        return status;
    }
    detail::LogLine("Unknown command: " + name, XSI::siErrorMsg);
    return CStatus::MemberNotFound;
}

}  // namespace simhost
