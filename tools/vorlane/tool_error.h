// ToolError: a failure the user can act on; its text is printed as is and the run exits non-zero.
#pragma once
#include <stdexcept>
#include <string>

namespace vorlane {

class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vorlane
