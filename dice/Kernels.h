#pragma once
// The engine's kernels: the functions that draw many dice at once, in one table with an entry for
// each path of the processor's vector unit, the scalar walk's among them. The engine takes one
// entry, chosen once (the widest path this build and processor have), or the one a test forces;
// callers call it and need no fallback of their own. Every entry draws exactly the dice of the
// scalar walk, in the same order; a wider one only works out more of them at a time.
//
// A vector path draws 8 (AVX2) or 16 (AVX-512) lanes at a time, in four walks side by side so
// that no walk's multiply waits on its last. Each lane starts where its draw is and moves on by
// one multiply and one add. The faces of dice of few sides are counted by packing four walks'
// draws into a byte each and comparing the bytes; those of more, die by die. Each path's code is
// compiled in a file of its own, for its instruction set (KernelsAvx2.cpp, KernelsAvx512.cpp).

#include "dice/Dice.h"
#include "dice/FaceTable.h"
#include "dice/RandomSource.h"

#include <cstdint>
#include <span>

// Whether this build has the vector paths: on x86, where a vector kept on the stack is aligned or
// need not be. MinGW-w64's GCC aligns the stack to 16 bytes only, so its builds have them only
// where every aligned vector move is written as an unaligned one (ROLLSACK_UNALIGNED_VECTOR_MOVES).
#if (defined(__x86_64__) || defined(__i386__)) &&                                                  \
    (!defined(_WIN32) || defined(ROLLSACK_UNALIGNED_VECTOR_MOVES))
#define ROLLSACK_VECTOR_LANES 1
#else
#define ROLLSACK_VECTOR_LANES 0
#endif

// A region of a file compiled for the instruction set isa ("avx2"): every function defined inside
// it is, as GCC's target pragma or clang's attribute region makes it.
#define ROLLSACK_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define ROLLSACK_TARGET_BEGIN(isa)                                                                 \
    ROLLSACK_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define ROLLSACK_TARGET_END ROLLSACK_PRAGMA(clang attribute pop)
#else
#define ROLLSACK_TARGET_BEGIN(isa)                                                                 \
    ROLLSACK_PRAGMA(GCC push_options) ROLLSACK_PRAGMA(GCC target(isa))
#define ROLLSACK_TARGET_END ROLLSACK_PRAGMA(GCC pop_options)
#endif

namespace dice {

enum class VectorPath {
    Scalar, // the plain walk (RandomSource::ForEachDraw), on every processor
    Avx2,   // 8 lanes of 32 bits
    Avx512, // 16 lanes of 32 bits (AVX-512 F and BW)
};

// The walks a path keeps side by side: the scalar walk's four lanes, or four vectors.
inline constexpr std::uint64_t kWalks = 4;
// The most draws a round of any path holds: four walks of 16 lanes. A piece of a run that begins
// at a multiple of it begins at a whole round on every path.
inline constexpr std::uint64_t kWidestRound = kWalks * 16;
// The most sides of dice whose faces the lanes count by comparing bytes: each face costs a
// compare of every draw.
inline constexpr std::int32_t kLaneSides = 20;
// Dice of at most kTallySides sides are tallied by face as they are drawn; those of more are
// counted die by die. A set tallies its own dice where it has at least kTallyDicePerSide dice
// for each side, and takes its sum and lowest die from its tally.
inline constexpr std::int32_t kTallySides = 256;
inline constexpr std::uint64_t kTallyDicePerSide = 8;
constexpr bool TalliesItsOwnDice(std::int32_t sides, std::uint64_t dice) {
    return sides <= kTallySides && dice >= kTallyDicePerSide * static_cast<std::uint64_t>(sides);
}

struct Kernels {
    VectorPath path;     // named by NameOf
    std::uint64_t width; // lanes in a walk: 1 on the scalar walk
    // Draws count dice of sides from random, adding how often each face came up to counts;
    // random moves on past them.
    void (*tally)(RandomSource& random, std::uint64_t count, std::int32_t sides, FaceTable counts);
    // Rolls sets sets of dicePerSet (at least 1) dice of sides, one after another: each set's
    // total by rule into its slot of totals, which has one for each set, or is empty where only
    // their sum is wanted; their faces added to counts, or counted nowhere where counts is empty.
    // Returns the totals' wrapped sum; random moves on past them.
    std::uint32_t (*rollSets)(RandomSource& random, std::uint64_t dicePerSet, std::int32_t sides,
                              LinearTotal rule, std::uint64_t sets, std::span<std::int32_t> totals,
                              FaceTable counts);

    // The draws of a round: every walk's lanes.
    constexpr std::uint64_t Round() const { return kWalks * width; }
};

// Every entry this build has, the scalar walk's first, then wider and wider.
std::span<const Kernels* const> KernelTable();
// Whether this build and processor can take path.
bool CanTake(VectorPath path);
// The entry the engine takes: the widest it can, unless a test forces another.
const Kernels& TakenKernels();
inline VectorPath TakenPath() {
    return TakenKernels().path;
}
const char* NameOf(VectorPath path);

// For tests: the engine takes path, which CanTake must allow, while this lives.
class ForcedPath {
public:
    explicit ForcedPath(VectorPath path);
    ~ForcedPath();
    ForcedPath(const ForcedPath&) = delete;
    ForcedPath& operator=(const ForcedPath&) = delete;

private:
    const Kernels* before_;
};

// Throws std::logic_error unless counts has a slot for each face of dice of sides, or is empty
// where that may be: what each kernel checks of the table it is handed.
void CheckFaceTable(FaceTable counts, std::int32_t sides, bool mayBeEmpty);
// Throws std::logic_error unless totals has a slot for each of sets, or none: what each roll of
// sets checks of the slots it is handed. Returns the slots' first, or null where there are none.
std::int32_t* CheckedSlots(std::span<std::int32_t> totals, std::uint64_t sets);

// The entries, each defined with its path's code; the engine reaches them through the table.
extern const Kernels kScalarKernels;
#if ROLLSACK_VECTOR_LANES
extern const Kernels kAvx2Kernels;
extern const Kernels kAvx512Kernels;
#endif

} // namespace dice
