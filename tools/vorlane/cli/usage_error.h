// UsageError: a command line the tool cannot take; reported with a pointer to --help (exit 2).
#pragma once
#include "tool_error.h"

namespace vorlane {

class UsageError : public ToolError {
public:
    using ToolError::ToolError;
};

}  // namespace vorlane
