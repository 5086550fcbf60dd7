#pragma once
// The vector unit the engine rolls with: the widest this build and processor have, chosen once,
// or the one a test forces. Every path draws exactly the dice of the scalar walk, in the same
// order; a wider one only works out more of them at a time.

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
