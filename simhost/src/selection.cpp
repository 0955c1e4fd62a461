// The current selection, as the host program sets it and Application::GetSelection reads it.
#include "runtime.h"

namespace simhost {

void Host::SetSelection(const CRefArray& items) { detail::RT().selectionItems = items; }

}  // namespace simhost
