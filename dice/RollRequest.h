#pragma once
// The roll request: what pressing Roll Dice does.
//
// Its layers, from the window down:
//   RollWindow        the fields and options it reads, the lists and total it fills
//   FieldToInt        field text -> signed 32-bit integer, or the conversion error
//   DieSequence       the request's dice: the draws that follow where the generator stood
//   SetSequence       the request's sets: each set's total follows from the generator too
//   SetRoller         each set's total, and the face counts, shared among threads
//   SetTotal          the rule for a set's total
//   ResultLines       the text of every list line (the window formats lines it shows)
//   rolllog::RollLog  one line per set appended to an existing file, when asked
//
// Sets are rolled a run at a time and committed a run at a time: their lines, log lines and
// running total in a few calls, leaving exactly what committing set after set would. Every
// failure is a RollError or rolllog::LogError thrown where it happens; the request stops there
// and the window keeps the state reached so far. The window may ask it to stop between sets: it
// then ends as if those sets were all it was asked for. Numbers wrap modulo 2^32 throughout.

#include "dice/Dice.h"
#include "dice/RandomSource.h"
#include "dice/RollWindow.h"
#include "dice/WorkerPool.h"
#include "rolllog/RollLog.h"

namespace dice {

// The most dice per set, and the most sides, a request takes: the request's arrays of count + 1
// slots of 4 bytes must stay within a signed 32-bit size.
inline constexpr std::int32_t kLargestCount = 536'870'910;

// Sets are rolled and committed a run at a time; a run whose totals are stored holds at most this
// many sets, so that they stay small. The window hears how far the request has got between runs.
inline constexpr std::uint64_t kRunSets = std::uint64_t{1} << 19;

// What the fields asked for, as converted.
struct RollFields {
    std::int32_t dice = 0; // per set
    std::int32_t sides = 0;
    std::int32_t sets = 0;
    std::int32_t bonus = 0;
};

// What a request read and how far it got. The request fills it as it goes, so that it also
// tells of a request that failed: what came before the failure stands.
struct RollReport {
    bool read = false; // every field converted and the options were read: fields and options hold
    RollFields fields;
    SetOptions options;
    std::int32_t setsDone = 0; // sets whose lines, log line and total were all committed
    bool stopped = false;      // the window asked the request to stop before its last set
};

// Rolls on the calling thread, with the pool's threads helping on large requests; it returns
// when the request has ended, and the results do not depend on how many threads there are.
void RollDiceRequest(RollWindow& window, RandomSource& random, RollReport& report,
                     const rolllog::Clock& clock = rolllog::SystemClock,
                     WorkerPool& pool = ProcessWorkerPool());

} // namespace dice
