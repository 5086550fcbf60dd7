/*
 * Keeps the table of kernel entries and settles which one callers get. The first request for the
 * taken entry asks the processor what it supports and stores the widest usable entry in one atomic
 * pointer that all threads share; ForcedPath swaps that pointer and later puts it back. The two
 * checks at the end throw on a wrongly sized table or slots before a kernel draws anything.
 */
#include "dice/Kernels.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace dice {
namespace {

// Narrowest first: Widest searches from the back, so a new entry must keep this order.
const Kernels* const kTable[] = {
    &kScalarKernels,
#if ROLLSACK_VECTOR_LANES
    &kAvx2Kernels,
    &kAvx512Kernels,
#endif
};

bool ProcessorHas([[maybe_unused]] VectorPath path) {
#if ROLLSACK_VECTOR_LANES
    __builtin_cpu_init();
    switch (path) {
    case VectorPath::Scalar:
        return true;
    case VectorPath::Avx2:
        return __builtin_cpu_supports("avx2");
    case VectorPath::Avx512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    }
    return false;
#else
    return path == VectorPath::Scalar;
#endif
}

// path's entry, where the build has one.
const Kernels* EntryOf(VectorPath path) {
    const auto* entry =
        std::find_if(std::begin(kTable), std::end(kTable),
                     [path](const Kernels* kernels) { return kernels->path == path; });
    return entry == std::end(kTable) ? nullptr : *entry;
}

const Kernels* Widest() {
    for (auto entry = std::rbegin(kTable); entry != std::rend(kTable); ++entry)
        if (ProcessorHas((*entry)->path))
            return *entry;
    return &kScalarKernels;
}

// The processor is asked once, on the first call; initialising a local static is thread-safe.
std::atomic<const Kernels*>& Taken() {
    static std::atomic<const Kernels*> taken{Widest()};
    return taken;
}

} // namespace

std::span<const Kernels* const> KernelTable() {
    return kTable;
}

bool CanTake(VectorPath path) {
    return EntryOf(path) != nullptr && ProcessorHas(path);
}

const Kernels& TakenKernels() {
    // Relaxed is enough: the pointer leads only to constant tables, so no other writes need to be
    // seen with it.
    return *Taken().load(std::memory_order_relaxed);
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

// A throw here comes before the store, so the taken path stays as it was. Nested objects must end
// in reverse order, since each restores what it found.
ForcedPath::ForcedPath(VectorPath path) : before_(&TakenKernels()) {
    if (!CanTake(path))
        throw std::logic_error(std::string("this processor cannot take the ") + NameOf(path) +
                               " path");
    Taken().store(EntryOf(path));
}

ForcedPath::~ForcedPath() {
    Taken().store(before_);
}

// Slot 0 stands for no face, so dice of 6 sides need 7 slots.
void CheckFaceTable(FaceTable counts, std::int32_t sides, bool mayBeEmpty) {
    if (counts.size() == static_cast<std::size_t>(sides) + 1 || (mayBeEmpty && counts.empty()))
        return;
    throw std::logic_error("a face table of " + std::to_string(counts.size()) +
                           " slots for dice of " + std::to_string(sides) + " sides");
}

std::int32_t* CheckedSlots(std::span<std::int32_t> totals, std::uint64_t sets) {
    if (totals.empty())
        return nullptr;
    if (totals.size() == sets)
        return totals.data();
    throw std::logic_error(std::to_string(totals.size()) + " slots for the totals of " +
                           std::to_string(sets) + " sets");
}

} // namespace dice
