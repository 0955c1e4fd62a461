// Reading back the tool's OBJ output in the tests: objects with their points and faces.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "rig/vec3.h"

namespace vorlane_test {

struct ObjObject {
    std::string name;
    std::vector<vorlane::Vec3> points;
    std::vector<std::vector<long>> faces;  // 1-based, as in the file
};

inline std::vector<ObjObject> ReadObj(const std::string& path) {
    std::vector<ObjObject> objects;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        if (tag == "o") objects.push_back({line.substr(2), {}, {}});
        if (objects.empty()) continue;
        if (tag == "v") {
            std::string x, y, z;
            s >> x >> y >> z;
            objects.back().points.push_back(
                {std::strtod(x.c_str(), nullptr), std::strtod(y.c_str(), nullptr), std::strtod(z.c_str(), nullptr)});
        } else if (tag == "f") {
            std::vector<long> face;
            for (long i; s >> i;) face.push_back(i);
            objects.back().faces.push_back(face);
        }
    }
    return objects;
}

}  // namespace vorlane_test
