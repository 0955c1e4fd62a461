// Reading back the tool's OBJ output in the tests: objects with their points, texture
// coordinates, normals and faces.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "rig/vec3.h"

namespace vorlane_test {

// The three face lists run in parallel: entry f of each belongs to the same face, and entry c
// within it to the same corner.
struct ObjObject {
    std::string name;
    std::vector<vorlane::Vec3> points;
    std::vector<std::vector<double>> uvs;  // vt lines
    std::vector<vorlane::Vec3> normals;     // vn lines
    // 1-based within the object (the file's indices less the objects before); 0: none given.
    std::vector<std::vector<long>> faces;
    // Numbered as in faces, with 0 where the corner gave no such index.
    std::vector<std::vector<long>> faceUvs, faceNormals;
};

// strtod also takes "inf" and "nan", which stream extraction into a double does not. Text that is
// no number gives 0.
inline double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// A file that cannot be opened gives an empty list, not an error, so a caller should check the
// number of objects.
inline std::vector<ObjObject> ReadObj(const std::string& path) {
    std::vector<ObjObject> objects;
    long points = 0, uvs = 0, normals = 0;  // in the objects before this one
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        if (tag == "o") {
            // The previous object's counts are final only now. After a first object of 3 points,
            // "f 7 6 5 4" in the second reads as 4 3 2 1.
            if (!objects.empty()) {
                points += static_cast<long>(objects.back().points.size());
                uvs += static_cast<long>(objects.back().uvs.size());
                normals += static_cast<long>(objects.back().normals.size());
            }
            // The rest of the line after "o ", so a name with spaces stays whole.
            objects.push_back({line.substr(2), {}, {}, {}, {}, {}, {}});
        }
        // Anything before the first object, such as header comments, is dropped.
        if (objects.empty()) continue;
        ObjObject& o = objects.back();
        std::string x, y, z;
        if (tag == "v" || tag == "vn") {
            s >> x >> y >> z;
            (tag == "v" ? o.points : o.normals).push_back({Number(x), Number(y), Number(z)});
        } else if (tag == "vt") {
            s >> x >> y;
            o.uvs.push_back({Number(x), Number(y)});
        } else if (tag == "f") {
            std::vector<long> face, uv, normal;
            for (std::string corner; s >> corner;) {
                // Handles "7", "7/2", "7//3" and "7/2/3". In "7//3" the text between the slashes
                // is empty and atol gives 0; in "7/2" there is no second slash, and the oversized
                // length just runs to the end.
                const size_t a = corner.find('/'), b = a == std::string::npos ? a : corner.find('/', a + 1);
                const long vt = a == std::string::npos ? 0 : std::atol(corner.substr(a + 1, b - a - 1).c_str());
                const long vn = b == std::string::npos ? 0 : std::atol(corner.substr(b + 1).c_str());
                face.push_back(std::atol(corner.substr(0, a).c_str()) - points);
                // A missing index stays 0; subtracting the base from it would make it negative in
                // later objects.
                uv.push_back(vt > 0 ? vt - uvs : 0);
                normal.push_back(vn > 0 ? vn - normals : 0);
            }
            o.faces.push_back(face);
            o.faceUvs.push_back(uv);
            o.faceNormals.push_back(normal);
        }
    }
    return objects;
}

}  // namespace vorlane_test
