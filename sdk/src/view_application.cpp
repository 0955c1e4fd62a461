// Application and Selection: the log, the current selection and command execution.
#include "view_boilerplate.h"

namespace XSI {

using simhost::detail::RefOf;
using simhost::detail::RT;
namespace class_id = simhost::detail::class_id;

// Gives callers light handles on the host's application and its selection. The handles hold only a
// reference; the selected items live in the shared runtime, so every valid selection handle sees
// the same list. Logging and commands are passed on to the host with their text as UTF-8.
SIMSDK_DEFINE_VIEW(Selection, CBase, class_id::Selection)

LONG Selection::GetCount() const { return IsValid() ? RT().selectionItems.GetCount() : 0; }

// An invalid handle gives an empty reference without touching the shared list.
CRef Selection::GetItem(LONG in_index) const { return IsValid() ? RT().selectionItems.GetItem(in_index) : CRef(); }

CRef Selection::GetItem(const CString& in_name) const {
    return IsValid() ? RT().selectionItems.GetItem(in_name) : CRef();
}

CRef Selection::operator[](LONG in_index) { return GetItem(in_index); }

// Returns a copy, so later changes to the selection do not show in it.
CRefArray Selection::GetArray() { return IsValid() ? RT().selectionItems : CRefArray(); }

CStatus Selection::Clear() {
    if (!IsValid()) return CStatus::Fail;
    // Empties the shared list, and so affects every other selection handle.
    RT().selectionItems.Clear();
    return CStatus::OK;
}

// The runtime is created on first use, so a plug-in's static Application may come first.
Application::Application() { SetObject(RefOf(RT().application)); }
// The reference is kept even if it does not resolve; IsValid then reports false.
Application::Application(const CRef& in_ref) { SetObject(in_ref); }
Application::Application(const Application& in_obj) : SIObject(in_obj) {}
bool Application::IsA(siClassID in_classID) const { return CBase::IsA(in_classID); }
siClassID Application::GetClassID() const { return class_id::Application; }
Application& Application::operator=(const Application& in_obj) {
    SetObject(in_obj.GetRef());
    return *this;
}
Application& Application::operator=(const CRef& in_ref) {
    SetObject(in_ref);
    return *this;
}

CStatus Application::LogMessage(const CString& in_message, siSeverityType in_severity) const {
    simhost::detail::LogLine(in_message.GetAsciiString(), in_severity);
    return CStatus::OK;
}

Selection Application::GetSelection() const { return Selection(RefOf(RT().selection)); }

CStatus Application::ExecuteCommand(const CString& in_name, CValueArray& in_args, CValue& io_return) const {
    // The host's status is returned unchanged, and io_return is passed for it to fill.
    return simhost::Host::Get().ExecuteCommand(in_name.GetAsciiString(), in_args, io_return);
}

CStatus Application::ExecuteCommand(const CString& in_name, const CValueArray& in_args, CValue& io_return) const {
    return simhost::Host::Get().ExecuteCommand(in_name.GetAsciiString(), in_args, io_return);
}

CSIObjectRefArray Application::FindObjects(const siClassID& in_classID) const {
    CSIObjectRefArray found;
    for (std::uint64_t id : RT().objects.Ids()) {
        const simhost::detail::Object* o = RT().objects.Find(id);
        const CRef ref = RefOf(id);
        if (o && o->scene && ref.IsA(in_classID)) found.Add(ref);
    }
    return found;
}

CSIObjectRefArray Application::FindObjects(const CString& in_classID) const {
    CValueArray args;
    args.Add(CValue(CString()));
    args.Add(CValue(in_classID));
    CValue result;
    CSIObjectRefArray found;
    if (ExecuteCommand(CString("FindObjects"), args, result).Succeeded()) {
        const CRefArray refs = result;
        for (LONG i = 0; i < refs.GetCount(); ++i) found.Add(refs[i]);
    }
    return found;
}

}  // namespace XSI
