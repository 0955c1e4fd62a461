// Model to bytes and back, so that a model read in a child process reaches the parent.
#pragma once
#include <string>
#include "rig/model.h"

namespace vorlane {

std::string SerializeModel(const Model& model);
// Throws ToolError on bytes that are cut short or do not describe a model.
Model DeserializeModel(const std::string& bytes);

}  // namespace vorlane
