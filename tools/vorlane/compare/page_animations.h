// Both methods' baked animations beside a page (DIR/lbs.glb, DIR/dqs.glb, as `deform --format
// glb` writes them) and what the page plays of them: all of it, or, past what a browser holds,
// every k-th frame.
#pragma once
#include <cstddef>
#include <string>
#include "compare/both_methods_run.h"
#include "compare/compare_page.h"
#include "io/staged_output.h"

namespace vorlane {

// Every how many frames the page plays one: 1 when it holds them all.
size_t PageStride(const BothMethodsRun& run);

// Refuses (ToolError) a run whose glb files and page the output's file system has no room for.
void ReservePageAnimations(const StagedOutput& out, const BothMethodsRun& run, size_t stride);

// Writes lbs.glb and dqs.glb into `out`, moving the frames out of `run` (run.lbs and run.dqs are
// left empty, so that a long run does not hold them twice), and gives `page` their names and
// what it plays at `fps`. Returns the warning that the page plays a preview, or nothing.
std::string WritePageAnimations(const StagedOutput& out, BothMethodsRun& run, double fps, size_t stride,
                                ComparePage& page);

}  // namespace vorlane
