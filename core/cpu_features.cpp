// Processor features through the compiler's CPU detection (which also checks the OS saves AVX state).
#include "core/cpu_features.h"

namespace vorlane {

bool CpuHasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();  // may run before the runtime's own initialisers
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    }();
    return has;
}

}  // namespace vorlane
