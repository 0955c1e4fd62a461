/*
 * Builds the OBJ text of a set of meshes in memory, and estimates the disk space of a run of such
 * texts. FormatObj writes mesh after mesh into one string and carries running offsets along,
 * because OBJ numbers points, texture coordinates and normals through the whole file.
 */
#include "io/obj_writer.h"
#include "io/visible_text.h"
#include <charconv>
#include <cstdio>

namespace vorlane {
namespace {

// The line buffer suits up to three values: a double takes at most 24 characters, so a short tag,
// three values with their blanks and the newline stay below 80 of the 128.
void AppendNumbers(std::string& out, const char* tag, std::initializer_list<double> values) {
    char line[128];
    char* at = line;
    for (const char* t = tag; *t;) *at++ = *t++;
    for (double c : values) {
        *at++ = ' ';
        // Shortest text that reads back as the same double: exact, and fast to write.
        at = std::to_chars(at, line + sizeof line - 2, c).ptr;
    }
    *at++ = '\n';
    out.append(line, at);
}

void AppendIndex(std::string& out, long index) {
    char number[24];
    out.append(number, std::to_chars(number, number + sizeof number, index).ptr);
}

}  // namespace

std::string ObjName(const std::string& name) {
    std::string out;
    for (char c : name) out += (c == ' ' || c == '\t' || c == '\n' || c == '\r') ? '_' : c;
    return out.empty() ? "mesh" : Visible(out);  // no other control character may end or steer the line
}

std::string FormatObj(const std::vector<ObjMesh>& meshes, const std::string& comment) {
    std::string out;
    if (!comment.empty()) out += "# " + Visible(comment) + "\n";  // a path's newline would start an OBJ line
    // OBJ counts from 1. After a first mesh of 8 points the offset is 9, so index 0 of the second
    // mesh is written as 9.
    long pointOffset = 1, uvOffset = 1, normalOffset = 1;
    for (const ObjMesh& m : meshes) {
        // Values and corner indices are needed together; one without the other is treated as
        // absent.
        const bool uvs = m.uvs != nullptr && m.cornerUvs != nullptr;
        const bool normals = m.normals != nullptr && m.cornerNormals != nullptr;
        out += "o " + ObjName(m.name) + "\n";
        for (const Vec3& p : *m.points) AppendNumbers(out, "v", {p.x, p.y, p.z});
        if (uvs)
            for (const Uv& t : *m.uvs) AppendNumbers(out, "vt", {t.u, t.v});
        if (normals)
            for (const Vec3& n : *m.normals) AppendNumbers(out, "vn", {n.x, n.y, n.z});
        // Runs over the corners of all faces of the mesh and is not reset per face. The face
        // counts must therefore add up to no more than the length of each index list.
        size_t next = 0;
        for (std::int32_t count : *m.faceCounts) {
            out += 'f';
            for (std::int32_t k = 0; k < count; ++k, ++next) {
                out += ' ';
                AppendIndex(out, pointOffset + (*m.faceIndices)[next]);
                if (!uvs && !normals) continue;
                // Point 5 with texture coordinate 3 and normal 2 gives 5/3/2; without the
                // coordinate it is 5//2, without the normal 5/3.
                out += '/';
                if (uvs) AppendIndex(out, uvOffset + (*m.cornerUvs)[next]);
                if (normals) {
                    out += '/';
                    AppendIndex(out, normalOffset + (*m.cornerNormals)[next]);
                }
            }
            out += '\n';
        }
        pointOffset += static_cast<long>(m.points->size());
        // Moves on only if the mesh's vt lines were written, so that the offset matches the lines
        // in the text.
        if (uvs) uvOffset += static_cast<long>(m.uvs->size());
        if (normals) normalOffset += static_cast<long>(m.normals->size());
    }
    return out;
}

// Worked out in double, so the product cannot wrap: 1,000,000 bytes and 50 frames give about
// 55,000,000.
std::uint64_t ObjRunBytes(std::size_t firstFrameBytes, std::size_t frames) {
    constexpr double kMargin = 1.1;
    return static_cast<std::uint64_t>(kMargin * static_cast<double>(firstFrameBytes) * static_cast<double>(frames));
}

}  // namespace vorlane
