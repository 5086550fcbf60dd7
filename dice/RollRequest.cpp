#include "dice/RollRequest.h"

#include "dice/AddressSpace.h"
#include "dice/FieldConversion.h"
#include "dice/Int32.h"
#include "dice/RollError.h"
#include "dice/SetRoller.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dice {
namespace {

RollFields ReadFields(const RollWindow& window) {
    // In this order, so that the message names the first failing field.
    RollFields fields;
    fields.dice = FieldToInt(window.FieldText(Field::Dice));
    fields.sides = FieldToInt(window.FieldText(Field::Sides));
    fields.sets = FieldToInt(window.FieldText(Field::Sets));
    fields.bonus = FieldToInt(window.FieldText(Field::Bonus));
    return fields;
}

// The size of an array of count + 1 slots of 4 bytes. A slot count that is negative (count + 1
// wraps) or whose size in bytes does not fit a signed 32-bit count is a range error.
std::size_t SlotCount(std::int32_t count) {
    const std::int32_t slots = WrapAdd(count, 1);
    static_assert(std::int64_t{kLargestCount + 1} * sizeof(std::int32_t) <=
                  std::numeric_limits<std::int32_t>::max());
    if (slots < 0 || slots > kLargestCount + 1)
        throw RollError(kRangeCheckError);
    return static_cast<std::size_t>(slots);
}

// count + 1 counters, all 0.
std::vector<std::int32_t> MakeSlots(std::int32_t count) {
    const std::size_t slots = SlotCount(count);
    return OrOutOfMemory([slots] { return std::vector<std::int32_t>(slots); });
}

// The address space of the request's array of one set's dice, count + 1 slots, with its range
// check and its "Out of memory".
ReservedAddressSpace ReserveDiceArray(std::int32_t count) {
    return ReservedAddressSpace(SlotCount(count) * sizeof(std::int32_t));
}

// A run holds about kRunDice dice, enough to share among threads and to be done within a few
// milliseconds, and, where its totals are stored, at most kRunSets sets. (Each run wakes the
// threads and waits for them: a run of kRunSets sets of one die spent a quarter of its time so.)
constexpr std::uint64_t kRunDice = SetRoller::kStretchDice;

std::size_t RunSets(std::uint64_t dicePerSet, std::uint64_t sets, bool stored) {
    std::uint64_t run =
        dicePerSet == 0 ? kRunSets : std::max<std::uint64_t>(kRunDice / dicePerSet, 1);
    if (stored)
        run = std::min(run, kRunSets);
    return static_cast<std::size_t>(std::min(run, sets));
}

std::int32_t SumOf(std::span<const std::int32_t> totals) {
    std::uint32_t sum = 0;
    for (const std::int32_t total : totals)
        sum += static_cast<std::uint32_t>(total);
    return static_cast<std::int32_t>(sum);
}

// What the lists take of a run of sets: the roll list's room for their dice's lines, and the
// sets whose roll lines and set line all fit. Asked before the run is rolled, so that the sets
// that do not fit are not rolled.
struct RunRoom {
    std::uint64_t rollLines;
    std::size_t sets;
};

RunRoom RoomFor(RollWindow& window, std::uint64_t perSet, std::size_t sets) {
    const std::size_t setRoom = window.Room(ResultList::Set, sets);
    if (perSet == 0)
        return {0, setRoom};
    const std::uint64_t rollRoom =
        window.Room(ResultList::Roll, static_cast<std::size_t>(sets * perSet));
    return {rollRoom,
            static_cast<std::size_t>(std::min<std::uint64_t>(setRoom, rollRoom / perSet))};
}

// A run as rolled: sets from first were asked for, and the room.sets of them that fit were
// rolled, with their wrapped sum, and their totals where the log or the set list needs them
// (totals is empty otherwise).
struct RolledRun {
    std::uint64_t first;
    std::size_t sets;
    RunRoom room;
    std::span<const std::int32_t> totals;
    std::int32_t sum;
};

// Commits a run of sets, first, first + 1, ..., with their totals, in order: each set's roll
// lines, its set line, its log line and its part of the running total. Where one of those fails
// at some set, the sets before it are committed and so are that set's steps before the one that
// failed, the generator stands where those leave it, and the failure is thrown: what committing
// set after set would leave. So each list was first asked how many lines it takes, the log then
// writes the lines of the sets that fit, and the lists and the total follow the log.
void CommitRun(RollWindow& window, rolllog::RollLog* log, const DieSequence& dice,
               RandomSource& random, const RolledRun& run, RollReport& report) {
    const std::uint64_t perSet = dice.DicePerSet();
    const std::size_t fit = run.room.sets;
    const rolllog::RollLog::Written logged =
        log ? log->WriteSetLines(static_cast<std::int32_t>(run.first + 1), dice.Sides(), run.totals)
            : rolllog::RollLog::Written{fit, std::nullopt};
    // What stands of the run: the sets done, then any lines of the failing set, and the dice
    // the generator is past.
    struct Committed {
        std::size_t sets;
        std::uint64_t rollLines;
        std::size_t setLines;
        std::uint64_t diceTaken;
    };
    const auto commit = [&](const Committed& done) {
        if (done.rollLines > 0)
            window.AppendRollLines(static_cast<std::size_t>(done.rollLines));
        window.AppendSetLines(done.setLines, window.KeepsSetTotals()
                                                 ? run.totals.first(done.setLines)
                                                 : std::span<const std::int32_t>{});
        // The sum of the sets rolled is known; that of fewer, only where the log failed, is
        // added up anew from the totals the log had.
        const std::int32_t doneSum =
            done.sets == fit ? run.sum : SumOf(run.totals.first(done.sets));
        window.SetRunningTotal(WrapAdd(window.RunningTotal(), doneSum));
        report.setsDone = static_cast<std::int32_t>(run.first + done.sets);
        random = dice.Before(run.first * perSet + done.diceTaken);
    };
    if (logged.failure) {
        // The log refused the line of the set after those it wrote: that set's lines stand, its
        // total does not.
        const std::size_t failing = logged.lines;
        commit({.sets = failing,
                .rollLines = (failing + 1) * perSet,
                .setLines = failing + 1,
                .diceTaken = (failing + 1) * perSet});
        throw *logged.failure;
    }
    if (fit < run.sets) {
        // A list refused set fit: the roll list part of its dice and the one it refused, or the
        // set list its line after all its dice.
        const std::uint64_t setDice = (fit + 1) * perSet;
        const std::uint64_t rollRoom = run.room.rollLines;
        if (rollRoom < setDice)
            commit(
                {.sets = fit, .rollLines = rollRoom, .setLines = fit, .diceTaken = rollRoom + 1});
        else
            commit({.sets = fit, .rollLines = setDice, .setLines = fit, .diceTaken = setDice});
        throw RollError(kUnableToInsertLine);
    }
    commit({.sets = fit, .rollLines = fit * perSet, .setLines = fit, .diceTaken = fit * perSet});
}

} // namespace

void RollDiceRequest(RollWindow& window, RandomSource& random, RollReport& report,
                     const rolllog::Clock& clock, WorkerPool& pool) {
    report = {};
    const RollFields request = ReadFields(window);

    // Every die shows at least 1, so fewer than one side would count outside the counters.
    if (request.sides < 1)
        throw RollError(kRangeCheckError);
    FaceCounts faceCounts(MakeSlots(request.sides));
    const ReservedAddressSpace diceArray = ReserveDiceArray(request.dice);
    // The check boxes keep one state for the whole request.
    const SetOptions options{window.IsChecked(Option::DropWorst),
                             window.IsChecked(Option::BonusOnAll)};
    // With a count of 0 or less, a set has no die.
    const auto dicePerSet = static_cast<std::uint64_t>(std::max(request.dice, 0));
    const auto sets = static_cast<std::uint64_t>(std::max(request.sets, 0));
    const DieSequence dice(random, request.sides, dicePerSet);
    const SetSequence setSequence(dice, request.dice, request.bonus, options);
    SetRoller roller(setSequence, sets, faceCounts, pool);
    // The slots of a run whose totals are stored. Every total is written before it is read: the
    // slots are not cleared first, which for a run of many sets costs as much as rolling them.
    const std::size_t runSlots = RunSets(dicePerSet, sets, true);
    const auto slots =
        OrOutOfMemory([&] { return std::make_unique_for_overwrite<std::int32_t[]>(runSlots); });

    window.ClearList(ResultList::Roll);
    window.ClearList(ResultList::Face);
    window.ClearList(ResultList::Set);
    window.StartRollLines(dice);
    window.StartSetLines(setSequence);

    report = {true, request, options, 0};
    if (!window.IsChecked(Option::Accumulate))
        window.SetRunningTotal(0);

    std::optional<rolllog::RollLog> log;
    if (window.IsChecked(Option::LogToFile))
        log.emplace(window.FieldText(Field::LogFile), clock);

    // The window hears how far the request has got between runs, and between the stretches of
    // a set too large to roll at once; a stop it asks for takes effect after a whole run.
    bool stopAsked = false;
    const auto progress = [&] {
        if (!window.Progress(report.setsDone, request.sets))
            stopAsked = true;
    };
    // The totals are stored only where the log or the set list reads them.
    const bool storeTotals = log || window.KeepsSetTotals();
    const std::size_t runSets = RunSets(dicePerSet, sets, storeTotals);
    for (std::uint64_t first = 0; first < sets && !stopAsked; first += runSets) {
        const auto asked = static_cast<std::size_t>(std::min<std::uint64_t>(runSets, sets - first));
        const RunRoom room = RoomFor(window, dicePerSet, asked);
        const auto totals =
            storeTotals ? std::span(slots.get(), room.sets) : std::span<std::int32_t>{};
        const std::int32_t sum = roller.Roll(first, room.sets, totals, progress);
        CommitRun(window, log ? &*log : nullptr, dice, random, {first, asked, room, totals, sum},
                  report);
        if (first + asked < sets)
            progress();
    }
    report.stopped = static_cast<std::uint64_t>(report.setsDone) < sets;

    roller.MergeCounts();
    window.AppendFaceLines(std::move(faceCounts));
    window.SetTotalText(std::to_string(window.RunningTotal()), report.stopped);
    if (log) {
        log->Flush();
        log->Close();
    }
}

} // namespace dice
