/*
 * Asks the processor which vector paths it has, picks the widest on first use and keeps it in one
 * atomic shared by the whole process. TakenPath reads that atomic; a ForcedPath replaces its value
 * and later puts the former one back, so overlapping ones must end in reverse order.
 */
#include "dice/VectorPath.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace dice {
namespace {

bool ProcessorHas(VectorPath path) {
#if ROLLSACK_VECTOR_LANES
    __builtin_cpu_init();
    switch (path) {
    case VectorPath::Scalar:
        return true;
    case VectorPath::Avx2:
        return __builtin_cpu_supports("avx2");
    case VectorPath::Avx512:
        // Both are needed, as a processor can have F without BW.
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    }
#endif
    return path == VectorPath::Scalar;
}

VectorPath Widest() {
    for (const VectorPath path : {VectorPath::Avx512, VectorPath::Avx2})
        if (CanTake(path))
            return path;
    return VectorPath::Scalar;
}

std::atomic<VectorPath>& Taken() {
    static std::atomic<VectorPath> taken{Widest()};
    return taken;
}

} // namespace

bool CanTake(VectorPath path) {
    return path == VectorPath::Scalar || (ROLLSACK_VECTOR_LANES && ProcessorHas(path));
}

VectorPath TakenPath() {
    return Taken().load(std::memory_order_relaxed);
}

const char* NameOf(VectorPath path) {
    switch (path) {
    case VectorPath::Scalar:
        return "scalar";
    case VectorPath::Avx2:
        return "AVX2";
    case VectorPath::Avx512:
        break;
    }
    return "AVX-512";
}

ForcedPath::ForcedPath(VectorPath path) : before_(TakenPath()) {
    // Checked before the store, so a refused path leaves the taken one unchanged; the destructor
    // does not run after this throw.
    if (!CanTake(path))
        throw std::logic_error(std::string("this processor cannot take the ") + NameOf(path) +
                               " path");
    Taken().store(path);
}

ForcedPath::~ForcedPath() {
    Taken().store(before_);
}

} // namespace dice
