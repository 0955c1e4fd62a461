/*
 * Prints what a model holds without deforming it or writing files: its meshes, bones, influences
 * and animations, along with the notes that the import gave rise to. Problems that would make a
 * deform run refuse the model, such as unresolved bones or an animation that is too long, are
 * reported as text so that the listing goes on. The influence counts come from a real skin binding
 * made on a copy, while the bones are listed from the model as imported.
 */
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>
#include "cli/commands.h"
#include "cli/run_model.h"
#include "io/visible_text.h"
#include "rig/frame_range.h"
#include "rig/skin_binding.h"
#include "rig/unresolved_bones.h"
#include "view/up_axis.h"

namespace vorlane {
namespace {

// The attribute lets the compiler check the arguments against the format string, as it does for
// printf itself.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
    va_list ap, again;
    va_start(ap, fmt);
    // A va_list is used up by one pass, and the text needs two: one to measure and one to write.
    // The copy has to be made before the first pass.
    va_copy(again, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    // The measured length leaves out the terminating zero, which is why size() + 1 is passed
    // below: the zero lands on the string's own terminator. A failed measurement gives an empty
    // text.
    std::string text(n > 0 ? static_cast<size_t>(n) : 0u, '\0');
    std::vsnprintf(text.data(), text.size() + 1, fmt, again);  // long mesh names are not cut
    va_end(again);
    return text;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The nodes that drive bones, each once, in the order the meshes name them.
std::vector<int> BoneNodes(const Model& model) {
    // A linear search instead of a set keeps the order of first mention. Bones with a negative
    // node are unresolved and left out; ListBones counts those by name.
    std::vector<int> nodes;
    for (const Mesh& mesh : model.meshes)
        for (const MeshBone& bone : mesh.bones)
            if (bone.node >= 0 && std::find(nodes.begin(), nodes.end(), bone.node) == nodes.end()) nodes.push_back(bone.node);
    return nodes;
}

void ListBones(const Model& model, const std::vector<UnresolvedBone>& unresolved, std::ostream& out) {
    const std::vector<int> nodes = BoneNodes(model);
    // The set counts a name once however many meshes use it, while the last line lists every use.
    // With 20 bone nodes and 'tail' unresolved in two meshes, the output says "bones: 21" and
    // "unresolved bones: 2".
    std::set<std::string> unresolvedNames;
    for (const UnresolvedBone& b : unresolved) unresolvedNames.insert(b.bone);
    out << Format("bones: %zu\n", nodes.size() + unresolvedNames.size());
    for (int n : nodes) {
        const Node& node = model.nodes[static_cast<size_t>(n)];
        out << "  " << Quoted(node.name)
            << (node.parent < 0 ? " (a root)" : " (parent " + Quoted(model.nodes[static_cast<size_t>(node.parent)].name) + ")")
            << "\n";
    }
    for (const std::string& name : unresolvedNames) out << "  " << Quoted(name) << " (unresolved: names no node of the model)\n";
    if (unresolved.empty()) return;
    out << Format("unresolved bones: %zu (", unresolved.size());
    for (size_t i = 0; i < unresolved.size(); ++i)
        out << (i ? ", " : "") << Quoted(unresolved[i].bone) << " of mesh " << Quoted(unresolved[i].mesh);
    out << "); 'vorlane deform' refuses the model unless given --unresolved-bones rest, which holds them at their "
           "bind pose\n";
}

// "scale keys on 3 bones; away from 1 on 'a' (0.5 to 2)": the bones an animation gives scale
// keys, naming those whose keys scale (importers often key a scale of 1 on every bone).
std::string ScaleKeys(const Model& model, const Animation& anim) {
    const std::vector<int> bones = BoneNodes(model);
    std::string scaling;
    size_t keyed = 0, scaled = 0;
    for (const Channel& ch : anim.channels) {
        // Channels without scale keys are skipped, and so are those of nodes that drive no bone,
        // since the sentence speaks of bones.
        if (ch.scalings.empty() || std::find(bones.begin(), bones.end(), ch.node) == bones.end()) continue;
        ++keyed;
        // Starting from the infinities makes the first value set both ends. The range covers x, y
        // and z of all keys together, so (1, 1, 2) gives 1 to 2.
        double lo = INFINITY, hi = -INFINITY;
        for (const VectorKey& k : ch.scalings)
            for (double v : {k.value.x, k.value.y, k.value.z}) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        // If both ends lie within 0.0001 of 1, so does everything between them; this absorbs
        // rounding such as 0.99997. The bone still counts as keyed.
        if (std::fabs(lo - 1.0) <= 1e-4 && std::fabs(hi - 1.0) <= 1e-4) continue;
        // The ends are compared as printed: 2.00001 and 2.00002 both become "2" and are shown as
        // one number, not as "2 to 2".
        const std::string from = Format("%.4g", lo), to = Format("%.4g", hi);
        scaling += (scaled++ ? ", " : "") + Quoted(model.nodes[static_cast<size_t>(ch.node)].name) + " (" +
                   (from == to ? from : from + " to " + to) + ")";
    }
    if (keyed == 0) return "no bone has scale keys";
    const std::string head = Format("scale keys on %zu bone%s", keyed, keyed == 1 ? "" : "s");
    if (scaled == 0) return head + (keyed == 1 ? ", all 1 (no scaling)" : ", all of them 1 (no scaling)");
    return head + Format("; away from 1 on %zu: ", scaled) + scaling;
}

}  // namespace

void RunInfo(const Arguments& args, Console& console) {
    const RunModel run = ImportRunModel(args, console.err);
    const Model& model = run.model;
    std::ostream& out = console.out;
    size_t skinnedCount = 0, points = 0;
    for (const Mesh& m : model.meshes)
        if (m.Skinned()) {
            ++skinnedCount;
            points += m.points.size();
        }
    out << "model: " << Visible(args.model) << "\n";
    if (!args.animFile.empty()) out << "animations from: " << args.animFile << "\n";
    if (model.declaredUp)
        out << "up axis: " << UpAxisWord(model.declaredUp->up) << ", from " << Visible(model.declaredUp->source)
            << "; compare and rom use it unless given --up\n";
    out << Format("meshes: %zu (%zu skinned, %zu points in the skinned ones)\n", model.meshes.size(), skinnedCount, points);

    // Bones that name no node are listed, not refused: bind a copy that holds them at rest.
    const std::vector<UnresolvedBone> unresolved = UnresolvedBones(model);
    SkinBinding binding;
    // BindSkins refuses a model without a usable skin, but such a model can still be listed. The
    // binding then stays empty and the counts below print as 0.
    if (skinnedCount > 0) {
        // The bones are held in a copy, because ListBones needs the original, where unresolved
        // bones still have no node.
        Model resolved = model;
        HoldUnresolvedBonesAtBind(resolved);
        binding = BindSkins(resolved);
    }
    size_t next = 0;
    int maxInfluences = 0;
    for (const Mesh& m : model.meshes) {
        out << Format("  '%s': %zu point%s, %zu face%s", m.name.c_str(), m.points.size(), m.points.size() == 1 ? "" : "s",
                      m.faceCounts.size(), m.faceCounts.size() == 1 ? "" : "s");
        if (!m.Skinned()) {
            out << ", not skinned\n";
            continue;
        }
        // The envelopes follow the order of the skinned meshes, so `next` advances for those
        // alone; the `continue` above keeps the two in step.
        const EnvelopeSpec& env = binding.envelopes[next++];
        maxInfluences = std::max(maxInfluences, env.maxInfluences);
        out << Format(", %zu bone%s, at most %d influence%s per point", m.bones.size(), m.bones.size() == 1 ? "" : "s",
                      env.maxInfluences, env.maxInfluences == 1 ? "" : "s");
        if (env.unweightedPoints > 0)
            out << Format(", %d point%s without weights (%s the mesh)", env.unweightedPoints,
                          env.unweightedPoints == 1 ? "" : "s", env.unweightedPoints == 1 ? "it follows" : "they follow");
        out << "\n";
    }
    out << Format("deformers: %zu\n", binding.deformers.size());
    out << Format("largest number of influences per point: %d\n", maxInfluences);
    ListBones(model, unresolved, out);

    out << Format("animations: %zu (frames at %g fps)\n", model.animations.size(), args.fps);
    for (size_t i = 0; i < model.animations.size(); ++i) {
        const Animation& a = model.animations[i];
        // The count stays a double and is printed without decimals. Frames are numbered from 0, so
        // 48 frames read "(0..47)".
        const double frames = FrameCountOf(a, args.fps);
        out << Format("  [%zu] '%s': %.4g s (%.6g ticks at %g ticks/s), %.0f frame%s (0..%.0f), %zu animated %s\n", i,
                      a.name.c_str(), a.DurationSeconds(), a.durationTicks, a.ticksPerSecond, frames,
                      frames == 1.0 ? "" : "s", frames - 1.0, a.channels.size(), a.channels.size() == 1 ? "node" : "nodes");
        out << "      " << ScaleKeys(model, a) << "\n";
        // An empty message means that the length is fine; otherwise the text becomes a line under
        // the animation.
        const std::string tooLong = TooLongMessage(a, args.fps);
        if (!tooLong.empty()) out << "      " << tooLong << "\n";
    }
    // These reach the listing itself on standard output, so they are kept when the listing is
    // redirected to a file.
    if (!run.unmatchedChannels.empty()) out << "note: " << UnmatchedChannelsWarning(run) << "\n";
    for (const std::string& w : run.shortFaces) out << "note: " << w << "\n";
}

}  // namespace vorlane
