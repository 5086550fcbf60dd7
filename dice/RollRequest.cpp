#include "dice/RollRequest.h"

#include "dice/Dice.h"
#include "dice/FieldConversion.h"
#include "dice/Int32.h"
#include "dice/RollError.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace dice {
namespace {

// What the fields ask for, by the names the window gives them.
struct Request {
    std::int32_t dice; // per set
    std::int32_t sides;
    std::int32_t sets;
    std::int32_t bonus;
};

Request ReadRequest(const RollWindow& window) {
    // In this order, so that the message names the first failing field.
    Request request{};
    request.dice = FieldToInt(window.FieldText(Field::Dice));
    request.sides = FieldToInt(window.FieldText(Field::Sides));
    request.sets = FieldToInt(window.FieldText(Field::Sets));
    request.bonus = FieldToInt(window.FieldText(Field::Bonus));
    return request;
}

// An array of count + 1 zeroed 32-bit slots, slot 0 unused. A slot count that is negative
// (count + 1 wraps) or whose size in bytes does not fit a signed 32-bit count is a range error.
std::vector<std::int32_t> MakeSlots(std::int32_t count) {
    const std::int32_t slots = WrapAdd(count, 1);
    static_assert(std::int64_t{kLargestCount + 1} * sizeof(std::int32_t) <=
                  std::numeric_limits<std::int32_t>::max());
    if (slots < 0 || slots > kLargestCount + 1)
        throw RollError(kRangeCheckError);
    try {
        return std::vector<std::int32_t>(static_cast<std::size_t>(slots));
    } catch (const std::bad_alloc&) {
        throw RollError(kOutOfMemory);
    }
}

// Fills dice with dice of sides, counts each face and returns their wrapped sum.
std::int32_t RollSet(RandomSource& random, std::int32_t sides, std::span<std::int32_t> dice,
                     FaceCounts& faceCounts) {
    random.Fill(dice, sides); // draws of 0..sides-1: each die is its draw plus one
    std::int32_t sum = 0;
    for (std::int32_t& die : dice) {
        die = WrapAdd(die, 1);
        faceCounts.Count(die);
        sum = WrapAdd(sum, die);
    }
    return sum;
}

} // namespace

void RollDiceRequest(RollWindow& window, RandomSource& random, const rolllog::Clock& clock) {
    const Request request = ReadRequest(window);

    // Every die shows at least 1, so fewer than one side would count outside the counters.
    if (request.sides < 1)
        throw RollError(kRangeCheckError);
    FaceCounts faceCounts(MakeSlots(request.sides));
    std::vector<std::int32_t> dieValues = MakeSlots(request.dice);

    window.ClearList(ResultList::Roll);
    window.ClearList(ResultList::Face);
    window.ClearList(ResultList::Set);

    // The check boxes keep one state for the whole request.
    const SetOptions options{window.IsChecked(Option::DropWorst),
                             window.IsChecked(Option::BonusOnAll)};
    if (!window.IsChecked(Option::Accumulate))
        window.SetRunningTotal(0);

    std::optional<rolllog::RollLog> log;
    if (window.IsChecked(Option::LogToFile))
        log.emplace(window.FieldText(Field::LogFile), clock);

    // With a count of -1, DieValues has no slot at all, and a set no die.
    const auto dicePerSet = static_cast<std::size_t>(std::max(request.dice, 0));
    const auto setDice = std::span(dieValues).subspan(dieValues.empty() ? 0 : 1, dicePerSet);
    // A 64-bit counter: a count of 2147483647 must not overflow when the loop ends.
    for (std::int64_t j = 1; j <= request.sets; ++j) {
        const auto set = static_cast<std::int32_t>(j);
        // A set's dice go to the roll list in one step. When the list takes fewer, the
        // generator is put where appending die by die leaves it: past the dice taken and the
        // one refused.
        const RandomSource atSetStart = random;
        const std::int32_t sum = RollSet(random, request.sides, setDice, faceCounts);
        const std::size_t taken =
            setDice.empty() ? 0 : window.AppendRollLines(set, request.sides, setDice);
        if (taken < dicePerSet) {
            random = atSetStart;
            random.Skip(taken + 1);
            throw RollError(kUnableToInsertLine);
        }
        const std::int32_t total = SetTotal(setDice, request.dice, sum, request.bonus, options);
        window.AppendSetLine(set, total);
        if (log)
            log->WriteSetLine(set, request.sides, total);
        window.SetRunningTotal(WrapAdd(window.RunningTotal(), total));
    }

    window.AppendFaceLines(std::move(faceCounts));
    window.SetTotalText(std::to_string(window.RunningTotal()));
    if (log) {
        log->Flush();
        log->Close();
    }
}

} // namespace dice
