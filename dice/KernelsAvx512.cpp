// The AVX-512 path's kernels: 16 lanes of 32 bits.
#include "dice/Kernels.h"

#include <cstdint>
#include <span>

#if ROLLSACK_VECTOR_LANES
// Every header the kernels use is included above: from here on all is compiled for AVX-512.
ROLLSACK_TARGET_BEGIN("avx512f,avx512bw")
#include "dice/LaneWalks.h"

namespace dice {
const Kernels kAvx512Kernels{VectorPath::Avx512, 16, &TallyInLanes<16>, &RollSetsInLanes<16>};
} // namespace dice

ROLLSACK_TARGET_END
#endif
