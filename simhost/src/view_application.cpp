// Application and Selection: the log, the current selection and command execution.
#include "runtime.h"

namespace XSI {

using simhost::detail::RT;
namespace kind = simhost::detail::kind;

Selection::Selection(const CRef& ref) : CBase(ref, kind::Selection) {}

LONG Selection::GetCount() const { return IsValid() ? RT().selectionItems.GetCount() : 0; }

CRef Selection::GetItem(LONG index) const { return IsValid() ? RT().selectionItems.GetItem(index) : CRef(); }

// The runtime is created on first use, so a plug-in's static Application may come first.
Application::Application() : CBase(CRef::FromId(RT().application), kind::Application) {}
Application::~Application() = default;

CStatus Application::LogMessage(const CString& text, LONG severity) const {
    simhost::detail::LogLine(text.GetAsciiString(), severity);
    return CStatus::OK;
}

Selection Application::GetSelection() const { return Selection(CRef::FromId(RT().selection)); }

CStatus Application::ExecuteCommand(const CString& name, const CValueArray& arguments, CValue& result) const {
    return simhost::Host::Get().ExecuteCommand(name.GetAsciiString(), arguments, result);
}

}  // namespace XSI
