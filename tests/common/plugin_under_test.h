// The plug-in library the tests load: the one this build made, or the file VORLANE_TEST_PLUGIN
// names (the same plug-in built another way, such as in SDK mode, put through the same tests).
#pragma once
#include <cstdlib>

namespace testplugin {

inline const char* OtherLibrary() {
    const char* chosen = std::getenv("VORLANE_TEST_PLUGIN");
    return chosen && *chosen ? chosen : nullptr;
}

inline const char* LibraryPath() { return OtherLibrary() ? OtherLibrary() : VORLANE_PLUGIN_PATH; }

// The exported `name` of the library at `path`, which stays loaded for the rest of the run; the
// run ends with the reason when the library does not load or lacks the name.
void* ExportOf(const char* path, const char* name);

}  // namespace testplugin
