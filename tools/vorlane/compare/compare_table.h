// The comparison as a table: printed for the user, and as CSV for a spreadsheet or a script.
#pragma once
#include <string>
#include <vector>
#include "compare/method_comparison.h"

namespace vorlane {

// What compare prints: the model's size, which meshes are open (no volume), whether the
// methods agree (and to within what), else the frames where they differ most.
std::string CompareSummaryText(const std::vector<ComparedMesh>& meshes, const MethodComparison& c);

// Lines for the terminal (with --verbose): one row per frame and mesh.
std::string CompareTableText(const std::vector<ComparedMesh>& meshes, const MethodComparison& c);

// Header "frame,mesh,largest_distance,mean_distance,largest_fraction,mean_fraction,
// lbs_volume_ratio,dqs_volume_ratio,jump,bone", then one row per frame and mesh. Distances in the
// model's units, fractions of the model's size, volume ratios to the bind pose (empty for an
// open mesh), jump "lbs", "dqs", "lbs dqs" or empty, bone the row's (empty: none). Numbers in the shortest text that reads
// back as the same double.
std::string CompareCsv(const std::vector<ComparedMesh>& meshes, const MethodComparison& c);

// A number in the shortest text that reads back as the same double; empty for NaN.
std::string CsvNumber(double v);
// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string CsvField(const std::string& s);

// Which methods jump at one frame of one mesh, as in the CSV.
std::string JumpText(const MeshFrameComparison& r);

}  // namespace vorlane
