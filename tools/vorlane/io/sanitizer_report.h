// Telling the import child's sanitizer reports apart: a fault of this program must stop the run,
// a crash inside the importer's library is the file's or the library's and is reported as such.
#pragma once
#include <string>

namespace vorlane {

// Whether the child's standard error holds a sanitizer's report about this program's own code.
// UndefinedBehaviorSanitizer checks only the code built here. AddressSanitizer also reports the
// importer's crashes: its report is ours when the first stack frame outside the sanitizer's
// runtime is in this program, not in a library.
bool ReportsOurFault(const std::string& errors);

}  // namespace vorlane
