/*
 * Writes meshes as one OBJ text file, under a temporary name that is renamed to the final one only
 * when complete. A reader of the final path therefore never meets a half-written file, and a
 * failed write leaves an older one in place.
 */
#include "obj_writer.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include "tool_error.h"

namespace vorlane {

// Blanks and line ends become underscores, so the name stays one word on its "o" line: "left arm"
// gives "left_arm".
std::string ObjName(const std::string& name) {
    std::string out;
    for (char c : name) out += (c == ' ' || c == '\t' || c == '\n' || c == '\r') ? '_' : c;
    return out.empty() ? "mesh" : out;
}

void WriteObjFile(const std::string& path, const std::vector<ObjMesh>& meshes, const std::string& comment) {
    const std::string temp = path + ".part" + std::to_string(static_cast<long>(getpid()));
    std::FILE* f = std::fopen(temp.c_str(), "w");
    if (!f) throw ToolError("cannot write " + path + ": " + std::strerror(errno));
    // Declared at function level because the stream uses this memory until fclose.
    std::vector<char> buffer(1 << 20);
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());

    bool ok = !comment.empty() ? std::fprintf(f, "# %s\n", comment.c_str()) >= 0 : true;
    // OBJ counts vertices from 1 and through the whole file. After a first mesh of 8 points offset
    // is 9, so index 0 of the second mesh is written as 9.
    long offset = 1;
    for (const ObjMesh& m : meshes) {
        ok = ok && std::fprintf(f, "o %s\n", ObjName(m.name).c_str()) >= 0;
        // 17 significant digits are enough to read a double back exactly.
        for (const Vec3& p : *m.points) ok = ok && std::fprintf(f, "v %.17g %.17g %.17g\n", p.x, p.y, p.z) >= 0;
        size_t next = 0;
        for (std::int32_t count : *m.faceCounts) {
            ok = ok && std::fputc('f', f) != EOF;
            for (std::int32_t k = 0; k < count; ++k)
                ok = ok && std::fprintf(f, " %ld", offset + (*m.faceIndices)[next++]) >= 0;
            ok = ok && std::fputc('\n', f) != EOF;
        }
        offset += static_cast<long>(m.points->size());
        if (!ok) break;
    }
    // Taken before fclose, which may change errno.
    const int savedErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        std::remove(temp.c_str());
        throw ToolError("cannot write " + path + ": " + std::strerror(ok ? errno : savedErrno));
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        std::remove(temp.c_str());
        throw ToolError("cannot write " + path + ": " + std::strerror(renameErrno));
    }
}

}  // namespace vorlane
