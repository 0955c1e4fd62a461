/*
 * Stops a glTF file whose counts do not fit its data with a ToolError that gives the numbers,
 * before assimp reads it. PrecheckGltf goes by the extension, looks at the raw bytes of a glb,
 * lets tinygltf parse the file, and runs the buffer view and skin checks on the parsed model. The
 * raw look has to come before tinygltf, the other checks after it, since they work on its Model. A
 * file that tinygltf cannot read is no error here but a verdict for the caller.
 */
#include "io/gltf_precheck.h"
#include <tiny_gltf.h>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include "tool_error.h"

namespace vorlane {
namespace {

// A dot counts only after the last slash, so a dotted folder does not lend its name to a file
// without an extension: "models.v2/hero" gives "", "models.v2/hero.GLB" gives "glb".
std::string LowerExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Images play no part in skinning; decoding them would only widen what a hostile file reaches.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// Follows the chain skin, accessor, buffer view, buffer, and proves each index in range before
// using it. A negative index means "none" in tinygltf, so the sign is tested before the cast to
// size_t, which would turn -1 into a huge number.
void CheckSkin(const tinygltf::Model& gltf, size_t s, const std::string& path) {
    const tinygltf::Skin& skin = gltf.skins[s];
    const std::string where = path + ": skin " + std::to_string(s) + (skin.name.empty() ? "" : " '" + skin.name + "'");
    if (skin.inverseBindMatrices < 0) return;  // every joint's bind matrix is then the identity
    if (static_cast<size_t>(skin.inverseBindMatrices) >= gltf.accessors.size())
        throw ToolError(where + ": its inverseBindMatrices names accessor " + std::to_string(skin.inverseBindMatrices) +
                        ", but the file has " + std::to_string(gltf.accessors.size()));
    const tinygltf::Accessor& acc = gltf.accessors[static_cast<size_t>(skin.inverseBindMatrices)];
    // Fixes the size of one matrix for the arithmetic below: 16 floats of 4 bytes are 64 bytes.
    if (acc.type != TINYGLTF_TYPE_MAT4 || acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        throw ToolError(where + ": its inverse-bind accessor does not hold 4x4 float matrices");
    // More matrices than joints are accepted; the range check below still covers all of them, not
    // just the ones the joints use.
    if (acc.count < skin.joints.size())
        throw ToolError(where + ": its inverse-bind accessor holds " + std::to_string(acc.count) +
                        (acc.count == 1 ? " matrix" : " matrices") + " for " + std::to_string(skin.joints.size()) + " joints");
    if (acc.bufferView < 0 || static_cast<size_t>(acc.bufferView) >= gltf.bufferViews.size())
        throw ToolError(where + ": its inverse-bind accessor has no buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size())
        throw ToolError(where + ": the buffer view of its inverse-bind accessor names no buffer");
    // A byteStride of 0 means tightly packed, so matrices then start 64 bytes apart.
    const size_t stride = view.byteStride > 0 ? view.byteStride : 64;
    // The last matrix needs its own 64 bytes but no full stride after it: 3 matrices at stride 80
    // need 2 * 80 + 64 = 224 bytes, not 240. A count of 0 is taken apart, as count - 1 would wrap
    // around.
    const size_t need = acc.count == 0 ? 0 : (acc.count - 1) * stride + 64;
    const size_t bufferSize = gltf.buffers[static_cast<size_t>(view.buffer)].data.size();
    // Each offset is compared before it is subtracted, and || stops at the first true part, so
    // neither unsigned difference can wrap. Keep this order.
    if (acc.byteOffset > view.byteLength || need > view.byteLength - acc.byteOffset ||
        view.byteOffset > bufferSize || view.byteLength > bufferSize - view.byteOffset)
        throw ToolError(where + ": its inverse-bind matrices run past the end of their buffer");
}

// A buffer view past the end of its buffer (a byteLength of 0, say) makes assimp index past
// the buffer's bytes; said here with the numbers.
void CheckBufferViews(const tinygltf::Model& gltf, const std::string& path) {
    for (size_t v = 0; v < gltf.bufferViews.size(); ++v) {
        const tinygltf::BufferView& view = gltf.bufferViews[v];
        const std::string where = path + ": buffer view " + std::to_string(v);
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size())
            throw ToolError(where + " names buffer " + std::to_string(view.buffer) + " of " + std::to_string(gltf.buffers.size()));
        const size_t size = gltf.buffers[static_cast<size_t>(view.buffer)].data.size();
        // With 100 bytes in the buffer, a view at offset 90 of length 20 fails, since only 10
        // bytes are left; one at offset 100 of length 0 passes. The offset is tested first so that
        // the subtraction cannot wrap.
        if (view.byteOffset > size || view.byteLength > size - view.byteOffset)
            throw ToolError(where + " takes bytes " + std::to_string(view.byteOffset) + " to " +
                            std::to_string(view.byteOffset + view.byteLength) + " of buffer " + std::to_string(view.buffer) +
                            ", which holds " + std::to_string(size) + " (its byteLength, or the data it has)");
    }
}

std::uint32_t LittleEndian32(const unsigned char* b) {
    // The bytes are widened before the shift, because a plain unsigned char becomes a signed int,
    // which a top byte of 0x80 or more would overflow at << 24. Bytes 67 6C 54 46 (hex) give
    // 0x46546C67 on a machine of either byte order.
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

// A glb's first buffer without a uri is its BIN chunk. tinygltf indexes that buffer's bytes
// before checking them, so a byteLength of 0 or past the chunk throws out of its bounds
// instead of naming the field; said here with the numbers. Only the header and the JSON chunk
// are read; a file that is no glb at all is left to tinygltf, which says so.
void CheckGlbBinBuffer(const std::string& path) {
    constexpr std::uint32_t kMagic = 0x46546C67, kJson = 0x4E4F534A, kBin = 0x004E4942;
    std::ifstream in(path, std::ios::binary);
    // 12 bytes of file header followed by the 8 bytes that open the first chunk: its length at
    // offset 12 and its type at 16.
    unsigned char header[20];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || LittleEndian32(header) != kMagic ||
        LittleEndian32(header + 16) != kJson)
        return;
    const std::uint32_t fileLength = LittleEndian32(header + 8), jsonLength = LittleEndian32(header + 12);
    // The JSON must leave room for the 20 bytes already read: in a file of 1000 bytes a length of
    // 980 passes and 981 does not. This also comes before the string is allocated from that
    // length.
    if (jsonLength > fileLength || fileLength - jsonLength < sizeof header) return;
    std::string json(jsonLength, '\0');
    if (!in.read(&json[0], static_cast<std::streamsize>(jsonLength))) return;
    // With exceptions off, malformed JSON gives a discarded value, which is not an object, so the
    // next line returns.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    // The members are tested before they are indexed, since operator[] on a const json requires
    // that the key exists.
    if (!doc.is_object() || !doc.contains("buffers") || !doc["buffers"].is_array() || doc["buffers"].empty()) return;
    const nlohmann::json& buffer = doc["buffers"][0];
    // An unsigned number rules out negative and fractional lengths, so the get below keeps the
    // value exact.
    if (!buffer.is_object() || buffer.contains("uri") || !buffer.contains("byteLength") ||
        !buffer["byteLength"].is_number_unsigned())
        return;
    const std::uint64_t byteLength = buffer["byteLength"].get<std::uint64_t>();
    unsigned char chunk[8];
    // The stream stands right behind the JSON text, where the next chunk's length and type begin.
    // At the end of the file the read fails, which counts as having no BIN chunk.
    const bool hasBin = in.read(reinterpret_cast<char*>(chunk), sizeof chunk) && LittleEndian32(chunk + 4) == kBin;
    if (!hasBin)
        throw ToolError(path + ": buffers[0] has no uri, so its data is the BIN chunk, but the file has none");
    const std::uint32_t binLength = LittleEndian32(chunk);
    // The chunk may be longer than the buffer, as chunks are padded: a byteLength of 1022 in a
    // chunk of 1024 passes.
    if (byteLength == 0 || byteLength > binLength)
        throw ToolError(path + ": buffers[0].byteLength is " + std::to_string(byteLength) + ", but its data, the BIN chunk, holds " +
                        std::to_string(binLength) + " bytes; it must be from 1 to " + std::to_string(binLength));
}

}  // namespace

// The verdict tells the caller how far the checks got; a count that does not hold leaves by
// exception instead.
GltfVerdict PrecheckGltf(const std::string& path) {
    const std::string ext = LowerExtension(path);
    if (ext != "gltf" && ext != "glb") return GltfVerdict::NotGltf;
    if (ext == "glb") CheckGlbBinBuffer(path);
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model gltf;
    std::string error, warning;
    const bool read = ext == "glb" ? loader.LoadBinaryFromFile(&gltf, &error, &warning, path)
                                   : loader.LoadASCIIFromFile(&gltf, &error, &warning, path);
    if (!read) return GltfVerdict::Unreadable;
    // Runs before the skins, so that a bad view is reported by its own number even when a skin
    // uses it.
    CheckBufferViews(gltf, path);
    for (size_t s = 0; s < gltf.skins.size(); ++s) CheckSkin(gltf, s, path);
    return GltfVerdict::Valid;
}

}  // namespace vorlane
