// The import child's standard error, classified as the tool does: a sanitizer report about our
// own code must stop the run; the importer's crashes and a want of memory are the file's.
#include <gtest/gtest.h>
#include "io/sanitizer_report.h"

namespace {

// One sample of the child's standard error with the verdict expected for it; the texts are fixed,
// so no sanitizer build has to crash here.
struct Report {
    const char* what;
    const char* text;
    // True only where the run must stop; a text without a report expects false too.
    bool ours;
};

TEST(SanitizerReport, TellsOurFaultsFromTheImportersAndFromWantOfMemory) {
    // Both crash stacks hold vorlane and Assimp frames, so searching for either name would not
    // tell them apart. In the first, #0 is a runtime frame by its source path and #1 by its
    // library, so #2, ConvertMesh, decides; in the second, #1 in libassimp decides before
    // ReadWithAssimp at #2. The third has DeserializeModel first after the runtime, yet expects
    // false: the oversized allocation outweighs the frame.
    const Report reports[] = {
        {"first frame outside the runtime in our code",
         "==41==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x6020 at pc 0x55 bp 0x7ff sp 0x7fe\n"
         "READ of size 4 at 0x6020 thread T0\n"
         "    #0 0x7f1 in __interceptor_memcpy ../../../../src/libsanitizer/sanitizer_common/sanitizer_common_interceptors.inc:827\n"
         "    #1 0x7f2 in operator new[](unsigned long) (/usr/lib/x86_64-linux-gnu/libasan.so.8+0xdb5f8)\n"
         "    #2 0x55a in vorlane::ConvertMesh(aiMesh const&) tools/vorlane/io/assimp_reader.cpp:73\n"
         "    #3 0x7f3 in Assimp::Importer::ReadFile(char const*, unsigned int) (/usr/lib/x86_64-linux-gnu/libassimp.so.5+0x1234)\n",
         true},
        {"first frame outside the runtime inside assimp",
         "==42==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000010 (pc 0x7f4 bp 0x0 sp 0x7ff T0)\n"
         "    #0 0x7f5 in malloc (/usr/lib/x86_64-linux-gnu/libasan.so.8+0xd9c18)\n"
         "    #1 0x7f6 in Assimp::MD5Importer::LoadMD5MeshFile() (/usr/lib/x86_64-linux-gnu/libassimp.so.5+0x3a1b2)\n"
         "    #2 0x55b in vorlane::ReadWithAssimp(std::string const&) tools/vorlane/io/assimp_reader.cpp:120\n",
         false},
        {"out of memory",
         "==43==ERROR: AddressSanitizer: requested allocation size 0xfffffffffffffff0 exceeds maximum supported size of 0x10000000000 (thread T0)\n"
         "    #0 0x7f7 in operator new(unsigned long) (/usr/lib/x86_64-linux-gnu/libasan.so.8+0xdb5f8)\n"
         "    #1 0x55c in vorlane::DeserializeModel(std::string const&) tools/vorlane/io/model_serialization.cpp:40\n"
         "SUMMARY: AddressSanitizer: allocation-size-too-big\n",
         false},
        {"no report", "assimp: warning: the file's up axis is unknown, taken as +y\n", false},
    };
    // A wrong verdict does not end the loop, so one run shows every misjudged sample.
    for (const Report& r : reports) EXPECT_EQ(vorlane::ReportsOurFault(r.text), r.ours) << r.what;
}

}  // namespace
