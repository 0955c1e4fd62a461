// What the processor the library runs on can do, for choosing among the builds of a kernel.
#pragma once

namespace vorlane {

// The processor has AVX2 and the bit instructions that come with it (POPCNT, BMI1), and the
// operating system saves AVX state: what the kernel built with -mavx2 -mpopcnt -mbmi needs.
bool CpuHasAvx2();

}  // namespace vorlane
