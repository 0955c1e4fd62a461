// A double as decimal text: 15 significant digits, or 17 where 15 do not read back as the same number.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace simhost {
namespace detail {

inline std::string NumberText(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    if (std::strtod(buffer, nullptr) != v) std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

}  // namespace detail
}  // namespace simhost
