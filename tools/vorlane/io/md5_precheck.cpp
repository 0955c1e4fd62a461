/*
 * Scans the text of a .md5mesh line by line, gathers the vertices and weight biases of one mesh
 * block at a time, and checks them when the block closes. The two lists are cleared at each new
 * block, since weight numbers start afresh there. Lines that do not parse are passed over, and the
 * first vertex that fails ends the scan with a ToolError.
 */
#include "io/md5_precheck.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>
#include "tool_error.h"

namespace vorlane {
namespace {

// A vertex's number and its run of weights, from first up to but not including first + count.
struct Vert {
    long index = 0, first = 0, count = 0;
};

// assimp's test for a weight it leaves out (single precision's epsilon).
constexpr double kNegligibleBias = 1.1920929e-7;

void CheckMesh(const std::string& path, int mesh, const std::vector<Vert>& verts, const std::vector<double>& biases) {
    for (const Vert& v : verts) {
        if (v.first < 0 || v.count <= 0 || static_cast<size_t>(v.first) + static_cast<size_t>(v.count) > biases.size())
            continue;  // assimp refuses weights out of range itself
        // The sum is judged against the largest bias, not against a fixed bound. Biases 0.5 and
        // -0.5 give sum 0 and magnitude 0.5, and 0 > 0.0000005 fails, so the vertex is refused; a
        // vertex whose biases are all 0 has magnitude 0 and passes.
        double sum = 0.0, magnitude = 0.0;
        for (long w = v.first; w < v.first + v.count; ++w) {
            sum += biases[static_cast<size_t>(w)];
            magnitude = std::max(magnitude, std::fabs(biases[static_cast<size_t>(w)]));
        }
        if (magnitude >= kNegligibleBias && !(std::fabs(sum) > 1e-6 * magnitude))
            throw ToolError(path + ": mesh " + std::to_string(mesh) + ", vertex " + std::to_string(v.index) +
                            ": its weight biases (weights " + std::to_string(v.first) + " to " +
                            std::to_string(v.first + v.count - 1) + ") add up to 0, so they cannot be normalised; "
                            "the file is damaged");
    }
}

}  // namespace

void PrecheckMd5Mesh(const std::string& path) {
    // 8 is the length of ".md5mesh"; a shorter path cannot end in it.
    std::string ext = path.size() >= 8 ? path.substr(path.size() - 8) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext != ".md5mesh") return;
    std::ifstream in(path);
    // Starts at -1 so that the first block is mesh 0 in messages.
    int mesh = -1;
    bool inMesh = false;
    std::vector<Vert> verts;
    std::vector<double> biases;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (word == "mesh") {
            inMesh = true;
            ++mesh;
            verts.clear();
            biases.clear();
        } else if (word == "}" && inMesh) {
            // Waits for the closing brace because a vertex may name weights that stand further
            // down in the block.
            CheckMesh(path, mesh, verts, biases);
            inMesh = false;
        } else if (word == "vert" && inMesh) {
            // vert INDEX ( S T ) FIRST COUNT
            Vert v;
            std::string open, s, t, close;
            // The parentheses are read as words of their own, so they need blanks around them; a
            // line that fails to parse adds no vertex.
            if (words >> v.index >> open >> s >> t >> close >> v.first >> v.count) verts.push_back(v);
        } else if (word == "weight" && inMesh) {
            // weight INDEX JOINT BIAS ( X Y Z )
            long index = 0, joint = 0;
            double bias = 0.0;
            // The upper bound limits what one line can make the list grow to: about 80 MB of
            // doubles at index 10000000.
            if (!(words >> index >> joint >> bias) || index < 0 || index > 10000000) continue;
            // Weights may come in any order: gaps are filled with 0 until their line arrives, and
            // a repeated index keeps the last bias.
            if (static_cast<size_t>(index) >= biases.size()) biases.resize(static_cast<size_t>(index) + 1, 0.0);
            biases[static_cast<size_t>(index)] = bias;
        }
    }
}

}  // namespace vorlane
