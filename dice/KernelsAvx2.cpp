// The AVX2 path's kernels: 8 lanes of 32 bits.
#include "dice/Kernels.h"

#include <cstdint>
#include <span>

#if ROLLSACK_VECTOR_LANES
// Every header the kernels use is included above: from here on all is compiled for AVX2.
ROLLSACK_TARGET_BEGIN("avx2")
#include "dice/LaneWalks.h"

namespace dice {
const Kernels kAvx2Kernels{VectorPath::Avx2, 8, &TallyInLanes<8>, &RollSetsInLanes<8>};
} // namespace dice

ROLLSACK_TARGET_END
#endif
