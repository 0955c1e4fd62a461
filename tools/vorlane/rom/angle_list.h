// The angles of a range-of-motion run, as --angles gives them: degrees separated by commas.
#pragma once
#include <string>
#include <vector>

namespace vorlane {

// Every 45 degrees both ways, up to a half turn.
extern const char* const kDefaultRomAngles;

// The angles in ascending order. Throws UsageError, naming the part it cannot take, on an
// empty list or item, a part that is not a finite number, an angle beyond -180..180, or an
// angle given twice.
std::vector<double> ParseAngles(const std::string& text);

}  // namespace vorlane
