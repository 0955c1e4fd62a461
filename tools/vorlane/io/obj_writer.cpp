#include "io/obj_writer.h"
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include "cli/tool_error.h"

namespace vorlane {

std::string ObjName(const std::string& name) {
    std::string out;
    for (char c : name) out += (c == ' ' || c == '\t' || c == '\n' || c == '\r') ? '_' : c;
    return out.empty() ? "mesh" : out;
}

void WriteObjFile(const std::string& path, const std::vector<ObjMesh>& meshes, const std::string& comment) {
    const std::string temp = path + ".part" + std::to_string(static_cast<long>(getpid()));
    std::FILE* f = std::fopen(temp.c_str(), "w");
    if (!f) throw ToolError("cannot write " + path + ": " + std::strerror(errno));
    std::vector<char> buffer(1 << 20);
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());

    bool ok = !comment.empty() ? std::fprintf(f, "# %s\n", comment.c_str()) >= 0 : true;
    long offset = 1;
    for (const ObjMesh& m : meshes) {
        ok = ok && std::fprintf(f, "o %s\n", ObjName(m.name).c_str()) >= 0;
        for (const Vec3& p : *m.points) {
            char line[96] = "v";
            char* at = line + 1;
            for (double c : {p.x, p.y, p.z}) {
                *at++ = ' ';
                // Shortest text that reads back as the same double: exact, and fast to write.
                at = std::to_chars(at, line + sizeof line - 2, c).ptr;
            }
            *at++ = '\n';
            ok = ok && std::fwrite(line, 1, static_cast<size_t>(at - line), f) == static_cast<size_t>(at - line);
        }
        size_t next = 0;
        std::string line;
        for (std::int32_t count : *m.faceCounts) {
            line.assign("f");
            for (std::int32_t k = 0; k < count; ++k) {
                char number[24] = " ";
                char* end = std::to_chars(number + 1, number + sizeof number, offset + (*m.faceIndices)[next++]).ptr;
                line.append(number, end);
            }
            line += '\n';
            ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
        }
        offset += static_cast<long>(m.points->size());
        if (!ok) break;
    }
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
