/*
 * Turns the text of --angles into a sorted list of degrees. One pass cuts the text at its commas,
 * checks each item and collects it; the first bad item throws with the whole text quoted, so a
 * list comes back complete or not at all.
 */
#include "rom/angle_list.h"
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include "cli/usage_error.h"

namespace vorlane {

const char* const kDefaultRomAngles = "-180,-135,-90,-45,45,90,135,180";

std::vector<double> ParseAngles(const std::string& text) {
    const std::string bad = "bad angles '" + text + "': ";
    const std::string how = "give degrees from -180 to 180 separated by commas, e.g. -90,90,180";
    std::vector<double> angles;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Catches a trailing comma too: for "90," the second round starts at the text's end, where
        // substr gives an empty string.
        if (part.empty()) throw UsageError(bad + (text.empty() ? "no angle given; " : "an empty item; ") + how);
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(part.c_str(), &end);
        // strtod stops at the first character it cannot use, so "90x" leaves end at the x; it also
        // skips leading blanks, hence the search for them.
        if (*end != '\0' || errno == ERANGE || !std::isfinite(v) || part.find_first_of(" \t") != std::string::npos)
            throw UsageError(bad + "'" + part + "' is not a number of degrees; " + how);
        if (v < -180.0 || v > 180.0) throw UsageError(bad + part + " is beyond a half turn; " + how);
        // Compared as numbers, so "90,90.0" is a duplicate.
        if (std::find(angles.begin(), angles.end(), v) != angles.end())
            throw UsageError(bad + part + " is given twice");
        angles.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::sort(angles.begin(), angles.end());
    return angles;
}

}  // namespace vorlane
