#include "dice/VectorPath.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace dice {
namespace {

// Vector code needs its stack aligned to the vector's width, which MinGW-w64's GCC does not do,
// so the Windows build takes the scalar path alone.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(_WIN32)
constexpr bool kBuiltWithVectors = true;
#else
constexpr bool kBuiltWithVectors = false;
#endif

bool ProcessorHas(VectorPath path) {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(_WIN32)
    __builtin_cpu_init();
    switch (path) {
    case VectorPath::Scalar:
        return true;
    case VectorPath::Avx2:
        return __builtin_cpu_supports("avx2");
    case VectorPath::Avx512:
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
    return path == VectorPath::Scalar || (kBuiltWithVectors && ProcessorHas(path));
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
    if (!CanTake(path))
        throw std::logic_error(std::string("this processor cannot take the ") + NameOf(path) +
                               " path");
    Taken().store(path);
}

ForcedPath::~ForcedPath() {
    Taken().store(before_);
}

} // namespace dice
