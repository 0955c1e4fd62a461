/*
 * Decides whether faces form a closed surface by recording directed edges. Points are first
 * numbered by position, then each face adds its edges under those numbers, and finally each edge
 * is looked up in reverse. A broken rule on the way returns false at once.
 */
#include "compare/closed_surface.h"
#include <map>
#include <tuple>
#include <utility>

namespace vorlane {

bool IsClosedSurface(const std::vector<Vec3>& points, const std::vector<std::int32_t>& faceCounts,
                     const std::vector<std::int32_t>& faceIndices) {
    std::map<std::tuple<double, double, double>, std::int32_t> byPosition;
    std::vector<std::int32_t> welded(points.size());
    // emplace keeps an entry that is already there, so points with exactly equal coordinates share
    // the number of the first.
    for (size_t p = 0; p < points.size(); ++p)
        welded[p] = byPosition.emplace(std::make_tuple(points[p].x, points[p].y, points[p].z),
                                       static_cast<std::int32_t>(byPosition.size())).first->second;

    // Each directed edge must appear once, and its reverse once.
    std::map<std::pair<std::int32_t, std::int32_t>, int> directed;
    size_t start = 0;
    for (std::int32_t count : faceCounts) {
        if (count < 3 || start + static_cast<size_t>(count) > faceIndices.size()) return false;
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t a = faceIndices[start + static_cast<size_t>(k)];
            const std::int32_t b = faceIndices[start + static_cast<size_t>((k + 1) % count)];
            if (a < 0 || b < 0 || static_cast<size_t>(a) >= points.size() || static_cast<size_t>(b) >= points.size())
                return false;
            const std::int32_t wa = welded[static_cast<size_t>(a)], wb = welded[static_cast<size_t>(b)];
            if (wa == wb) return false;  // a degenerate edge
            // A second use in the same direction means a third face on the edge or a neighbour
            // wound the other way.
            if (++directed[{wa, wb}] > 1) return false;
        }
        start += static_cast<size_t>(count);
    }
    // Without faces there is no edge to fail the test below, so this case is refused here.
    if (directed.empty()) return false;
    for (const auto& [edge, uses] : directed)
        if (directed.find({edge.second, edge.first}) == directed.end()) return false;
    return true;
}

}  // namespace vorlane
