// Writes a seed for the model-path harness: MODEL imported as the tool does, in the bytes the
// import child sends. Usage: write_model_seed MODEL OUTPUT
#include <cstdio>
#include <fstream>
#include "tool_error.h"
#include "io/import_model.h"
#include "io/model_serialization.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_model_seed MODEL OUTPUT\n");
        return 2;
    }
    try {
        const std::string bytes = vorlane::SerializeModel(vorlane::ImportModel(argv[1]));
        std::ofstream(argv[2], std::ios::binary) << bytes;
    } catch (const vorlane::ToolError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
