/*
 * Hands every caller the same generator, whose seed they share.
 */
#include "dice/RandomSource.h"

namespace dice {

RandomSource& ProcessRandomSource() {
    // Static, so the seed persists between calls.
    static RandomSource source;
    return source;
}

} // namespace dice
