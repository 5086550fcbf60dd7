#pragma once
// The roll request: what pressing Roll Dice does.
//
// Its layers, from the window down:
//   RollWindow        the fields and options it reads, the lists and total it fills
//   FieldToInt        field text -> signed 32-bit integer, or the conversion error
//   DieSequence       the request's dice: the draws that follow where the generator stood
//   SetRoller         each set's sum and lowest die, and the face counts, shared among threads
//   SetTotal          the rule for a set's total
//   ResultLines       the text of every list line (the window formats lines it shows)
//   rolllog::RollLog  one line per set appended to an existing file, when asked
//
// Every failure is a RollError or rolllog::LogError thrown where it happens; the request stops
// there and the window keeps the state reached so far. Numbers wrap modulo 2^32 throughout.

#include "dice/RandomSource.h"
#include "dice/RollWindow.h"
#include "dice/WorkerPool.h"
#include "rolllog/RollLog.h"

namespace dice {

// The most dice per set, and the most sides, a request takes: the request's arrays of count + 1
// slots of 4 bytes must stay within a signed 32-bit size.
inline constexpr std::int32_t kLargestCount = 536'870'910;

// Rolls on the calling thread, with the pool's threads helping on large requests; it returns
// when the request has ended, and the results do not depend on how many threads there are.
void RollDiceRequest(RollWindow& window, RandomSource& random,
                     const rolllog::Clock& clock = rolllog::SystemClock,
                     WorkerPool& pool = ProcessWorkerPool());

} // namespace dice
