#include "dice/RollRequest.h"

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

// The request's array of one set's dice, count + 1 slots. The dice are summed as they are drawn
// and their lowest kept, so nothing reads it: it is had, with its range check and its "Out of
// memory", but never written, so that it costs address space and no memory.
std::unique_ptr<std::int32_t[]> ReserveSlots(std::int32_t count) {
    const std::size_t slots = SlotCount(count);
    return OrOutOfMemory([slots] { return std::make_unique_for_overwrite<std::int32_t[]>(slots); });
}

// Sets are rolled a run at a time, then committed one by one. A run holds about kRunDice dice,
// enough to share among threads, and at most kRunSets sets, so that what it keeps stays small.
constexpr std::uint64_t kRunDice = std::uint64_t{1} << 22;
constexpr std::uint64_t kRunSets = std::uint64_t{1} << 17;

std::size_t RunSets(std::uint64_t dicePerSet, std::uint64_t sets) {
    const std::uint64_t bySize = dicePerSet == 0 ? kRunSets : kRunDice / dicePerSet;
    return static_cast<std::size_t>(std::min({std::max<std::uint64_t>(bySize, 1), kRunSets, sets}));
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
    const auto dieValues = ReserveSlots(request.dice);
    // With a count of 0 or less, a set has no die.
    const auto dicePerSet = static_cast<std::uint64_t>(std::max(request.dice, 0));
    const auto sets = static_cast<std::uint64_t>(std::max(request.sets, 0));
    const DieSequence dice(random, request.sides, dicePerSet);
    SetRoller roller(dice, sets, faceCounts, pool);
    std::vector<SetDice> run =
        OrOutOfMemory([&] { return std::vector<SetDice>(RunSets(dicePerSet, sets)); });

    window.ClearList(ResultList::Roll);
    window.ClearList(ResultList::Face);
    window.ClearList(ResultList::Set);
    window.StartRollLines(dice);

    // The check boxes keep one state for the whole request.
    const SetOptions options{window.IsChecked(Option::DropWorst),
                             window.IsChecked(Option::BonusOnAll)};
    report = {true, request, options, 0};
    if (!window.IsChecked(Option::Accumulate))
        window.SetRunningTotal(0);

    std::optional<rolllog::RollLog> log;
    if (window.IsChecked(Option::LogToFile))
        log.emplace(window.FieldText(Field::LogFile), clock);

    // The sets of a run are rolled at once, perhaps by several threads, then committed in order,
    // so that a failure at one set leaves what rolling set after set would: the lines and totals
    // before it, and the generator where that set's dice leave it.
    const RandomSource::Stride setStride = RandomSource::StrideOf(dicePerSet);
    for (std::uint64_t first = 0; first < sets; first += run.size()) {
        const auto rolled = std::span(run).first(std::min<std::uint64_t>(run.size(), sets - first));
        if (dicePerSet > 0)
            roller.Roll(first, rolled);
        for (std::size_t index = 0; index < rolled.size(); ++index) {
            const auto set = static_cast<std::int32_t>(first + index + 1);
            const RandomSource atSetStart = random;
            random.Skip(setStride);
            if (dicePerSet > 0) {
                // A list that takes part of the set's dice leaves the generator past those it
                // took and the one it refused, as appending die by die does.
                const std::size_t taken = window.AppendRollLines(dicePerSet);
                if (taken < dicePerSet) {
                    random = atSetStart;
                    random.Skip(taken + 1);
                    throw RollError(kUnableToInsertLine);
                }
            }
            const std::int32_t total = SetTotal(request.dice, rolled[index].sum,
                                                rolled[index].lowest, request.bonus, options);
            window.AppendSetLine(set, total);
            if (log)
                log->WriteSetLine(set, request.sides, total);
            window.SetRunningTotal(WrapAdd(window.RunningTotal(), total));
            report.setsDone = set;
        }
    }

    roller.MergeCounts();
    window.AppendFaceLines(std::move(faceCounts));
    window.SetTotalText(std::to_string(window.RunningTotal()));
    if (log) {
        log->Flush();
        log->Close();
    }
}

} // namespace dice
