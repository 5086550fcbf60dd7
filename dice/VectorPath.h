#pragma once
// The vector unit the engine rolls with: the widest this build and processor have, chosen once,
// or the one a test forces. Every path draws exactly the dice of the scalar walk, in the same
// order; a wider one only works out more of them at a time.

// Whether this build has the vector paths: on x86, where the compiler keeps the stack aligned for
// vectors. MinGW-w64's GCC does not, so the Windows build has the scalar path alone.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(_WIN32)
#define ROLLSACK_VECTOR_LANES 1
#else
#define ROLLSACK_VECTOR_LANES 0
#endif

namespace dice {

enum class VectorPath {
    Scalar, // the plain walk (RandomSource::ForEachDraw), on every processor
    Avx2,   // 8 lanes of 32 bits
    Avx512, // 16 lanes of 32 bits (AVX-512 F and BW)
};

// Whether this build and processor can take path.
bool CanTake(VectorPath path);
// The path the engine takes: the widest it can, unless a test forces another.
VectorPath TakenPath();
const char* NameOf(VectorPath path);

// For tests: the engine takes path, which CanTake must allow, while this lives.
class ForcedPath {
public:
    explicit ForcedPath(VectorPath path);
    ~ForcedPath();
    ForcedPath(const ForcedPath&) = delete;
    ForcedPath& operator=(const ForcedPath&) = delete;

private:
    VectorPath before_;
};

} // namespace dice
