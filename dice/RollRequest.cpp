#include "RollRequest.h"

#include "Dice.h"
#include "FieldConversion.h"
#include "Int32.h"
#include "RollError.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace dice {
namespace {

struct Request {
    std::int32_t dice;  // n, per set
    std::int32_t sides; // s
    std::int32_t sets;  // k
    std::int32_t bonus; // b
};

Request ReadRequest(const RollWindow& window) {
    // In this order, so that the message names the first failing field.
    Request request{};
    request.dice = FieldToInt(window.FieldText(Field::NumDice));
    request.sides = FieldToInt(window.FieldText(Field::Type));
    request.sets = FieldToInt(window.FieldText(Field::Sets));
    request.bonus = FieldToInt(window.FieldText(Field::Bonus));
    return request;
}

// An array of count + 1 zeroed 32-bit slots, slot 0 unused. A slot count that is negative
// (count + 1 wraps) or whose size in bytes does not fit a signed 32-bit count is a range error.
std::vector<std::int32_t> MakeSlots(std::int32_t count) {
    const std::int32_t slots = WrapAdd(count, 1);
    constexpr std::int32_t kMaxSlots =
        std::numeric_limits<std::int32_t>::max() / static_cast<std::int32_t>(sizeof(std::int32_t));
    if (slots < 0 || slots > kMaxSlots)
        throw RollError(kRangeCheckError);
    try {
        return std::vector<std::int32_t>(static_cast<std::size_t>(slots));
    } catch (const std::bad_alloc&) {
        throw RollError(kOutOfMemory);
    }
}

// Fills dice with dice of sides, counts each face and returns their wrapped sum.
std::int32_t RollSet(RandomSource& random, std::int32_t sides, std::span<std::int32_t> dice,
                     std::vector<std::int32_t>& faceCounts) {
    random.Fill(dice, sides); // draws of 0..sides-1: each die is its draw plus one
    std::int32_t sum = 0;
    for (std::int32_t& die : dice) {
        die = WrapAdd(die, 1);
        auto& count = faceCounts[static_cast<std::size_t>(die)];
        count = WrapAdd(count, 1);
        sum = WrapAdd(sum, die);
    }
    return sum;
}

} // namespace

void RollDiceRequest(RollWindow& window, RandomSource& random, const rolllog::Clock& clock) {
    const Request request = ReadRequest(window);
    const std::int32_t n = request.dice;
    const std::int32_t s = request.sides;

    // Every die shows at least 1, so fewer than one side would count outside the counters.
    if (s < 1)
        throw RollError(kRangeCheckError);
    std::vector<std::int32_t> faceCounts = MakeSlots(s);
    std::vector<std::int32_t> dieValues = MakeSlots(n);

    window.ClearList(ResultList::RollList);
    window.ClearList(ResultList::Freq);
    window.ClearList(ResultList::Sets);

    // The check boxes keep one state for the whole request.
    const SetOptions options{window.IsChecked(Option::DropWorst),
                             window.IsChecked(Option::BonusOnAll)};
    if (!window.IsChecked(Option::Accumulate))
        window.SetRunningTotal(0);

    std::optional<rolllog::RollLog> log;
    if (window.IsChecked(Option::LogToFile))
        log.emplace(window.FieldText(Field::LogFile), clock);

    // 64-bit counters: a count of 2147483647 must not overflow when the loop ends.
    const auto dicePerSet = static_cast<std::size_t>(std::max(n, 0));
    for (std::int64_t j = 1; j <= request.sets; ++j) {
        const auto set = static_cast<std::int32_t>(j);
        // A set's dice go to the roll list in one step, and the dice a full list would refuse
        // are not rolled. When the list takes fewer than the set has, the generator is put
        // where appending die by die leaves it: past the dice taken and the one refused.
        const RandomSource atSetStart = random;
        const std::size_t listed = std::min(dicePerSet, window.RollLineRoom(s));
        std::size_t taken = 0;
        std::int32_t sum = 0;
        if (listed > 0) { // with n of -1, DieValues has no slot at all
            const auto dice = std::span(dieValues).subspan(1, listed);
            sum = RollSet(random, s, dice, faceCounts);
            taken = window.AppendRollLines(set, s, dice);
        }
        if (taken < dicePerSet) {
            random = atSetStart;
            random.Skip(taken + 1);
            throw RollError(kUnableToInsertLine);
        }
        const std::int32_t total = SetTotal(dieValues, n, sum, request.bonus, options);
        window.AppendSetLine(set, total);
        if (log)
            log->WriteSetLine(set, s, total);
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
