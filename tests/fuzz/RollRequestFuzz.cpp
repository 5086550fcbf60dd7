// Arbitrary requests through the recording window: field texts (small numbers mostly, corners
// sometimes, any bytes now and then), options and bounds on the roll and set lists. Whatever
// the request, the state it leaves must be the one the rules give: well-formed lines, face counts
// that match the dice listed, set totals that follow the set total rule, a wrapped running total,
// and on failure exactly the partial state of that failure.

#include "dice/RollError.h"
#include "dice/RollRequest.h"
#include "tests/fuzz/PlainFieldReading.h"
#include "tests/support/RecordingWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using dice::Field;
using dice::Option;

// Reads the fuzzer's bytes one at a time; past the end, zeros.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

void Expect(bool holds, const std::string& what) {
    if (!holds)
        Fail(what);
}

// A field's text: a small number in [low, low + span), a corner, or raw bytes.
std::string FieldText(Bytes& bytes, int low, int span, const std::vector<std::string>& corners) {
    const std::uint8_t kind = bytes.Next();
    if (kind < 200)
        return std::to_string(low + bytes.Next() % span);
    if (kind < 245)
        return corners[bytes.Next() % corners.size()];
    std::string raw;
    for (std::uint8_t length = bytes.Next() % 12; length > 0; --length)
        raw += static_cast<char>(bytes.Next());
    return raw;
}

std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Reads "<prefix><set>: 1d<sides>=<die>" or similar: the numbers between fixed pieces, each in
// the one canonical decimal form. Returns false when line is not of that shape.
bool Parse(const std::string& line, const std::vector<std::string>& pieces,
           std::vector<std::int64_t>& numbers) {
    std::size_t at = 0;
    numbers.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (line.compare(at, pieces[i].size(), pieces[i]) != 0)
            return false;
        at += pieces[i].size();
        if (i + 1 == pieces.size())
            return at == line.size();
        const std::size_t start = at;
        if (at < line.size() && line[at] == '-')
            ++at;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9')
            ++at;
        const std::string number = line.substr(start, at - start);
        if (number.empty() || number == "-" || std::to_string(std::stoll(number)) != number)
            return false;
        numbers.push_back(std::stoll(number));
    }
    return true;
}

// The set total rule, worked out plainly: sort, leave out the first die when dropping, add up.
std::int32_t PlainSetTotal(std::vector<std::int32_t> dice, std::int32_t n, std::int32_t bonus,
                           bool dropWorst, bool bonusOnAll) {
    const std::int32_t counted = dropWorst ? WrapAdd(n, -1) : n;
    const std::int32_t bonusPart = bonusOnAll ? WrapMul(bonus, counted) : bonus;
    if (dropWorst && n < 2)
        return bonusPart;
    std::sort(dice.begin(), dice.end());
    std::int32_t total = bonusPart;
    for (std::size_t i = dropWorst ? 1 : 0; i < dice.size(); ++i)
        total = WrapAdd(total, dice[i]);
    return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    const std::uint8_t flags = bytes.Next();
    RecordingWindow window;
    const std::string texts[] = {
        FieldText(bytes, -2, 24, {"0", "-1", "-2", "2147483647", "536870911", " 7", "+3", "$A"}),
        FieldText(bytes, -2, 40, {"1", "255", "256", "1000", "2147483647", "536870911", "0", "-1"}),
        FieldText(bytes, -2, 24, {"0", "-1", "-2147483648", "x10", "0X3"}),
        FieldText(bytes, -100, 200,
                  {"2147483647", "-2147483648", "-1", "1073741824", "$FFFFFFFF", "-0"}),
    };
    const Field fields[] = {Field::Dice, Field::Sides, Field::Sets, Field::Bonus};
    for (int i = 0; i < 4; ++i)
        window.Set(fields[i], texts[i]);
    const bool dropWorst = flags & 1, accumulate = flags & 2, bonusOnAll = flags & 4;
    window.Check(Option::DropWorst, dropWorst);
    window.Check(Option::Accumulate, accumulate);
    window.Check(Option::BonusOnAll, bonusOnAll);
    // Bounds on the roll and set lists, as the window's lists have.
    if (flags & 8)
        window.rollLinesLeft = bytes.Next() % 64;
    if (flags & 16)
        window.setLinesLeft = bytes.Next() % 16;
    const std::optional<std::size_t> rollBound = window.rollLinesLeft;
    const std::optional<std::size_t> setBound = window.setLinesLeft;

    // Keep each run short and small: no more than a few thousand dice.
    std::optional<std::int32_t> values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = fuzz::PlainFieldReading(texts[i]);
    if (values[2] && (*values[2] > 4096 ||
                      (values[0] && std::int64_t{std::max(*values[0], 0)} * *values[2] > 4096)))
        return 0;
    // Nor more than 65536 faces that step 2 would accept: the double keeps every line as text.
    if (values[1] && *values[1] > 65536 && *values[1] <= dice::kLargestCount)
        return 0;

    const std::int32_t before = static_cast<std::int32_t>(bytes.Next()) << 24;
    window.runningTotal = before;
    window.rollLines = window.faceLines = window.setLines = {"earlier"};
    window.totalText = "earlier";

    const char* failure = "";
    std::string message;
    dice::RandomSource random;
    try {
        dice::RollDiceRequest(window, random, [] { return std::time_t{0}; });
    } catch (const dice::RollError& error) {
        message = error.what();
        failure = message.c_str();
    }

    // A field that does not convert: the first in order names itself, and nothing changed.
    const auto unchanged = [&] {
        return window.rollLines == std::vector<std::string>{"earlier"} &&
               window.setLines == window.rollLines && window.faceLines == window.rollLines &&
               window.totalText == "earlier" && window.runningTotal == before;
    };
    for (int i = 0; i < 4; ++i) {
        if (!values[i]) {
            Expect(fuzz::IsNotAnIntegerMessage(failure, texts[i]), "message: " + message);
            Expect(unchanged(), "a conversion failure changed the window");
            return 0;
        }
    }
    const std::int32_t n = *values[0], s = *values[1], k = *values[2], b = *values[3];
    const auto slotsFit = [](std::int32_t count) {
        const std::int64_t slots =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1u);
        return slots >= 0 && slots * 4 <= INT32_MAX;
    };
    if (s < 1 || !slotsFit(s) || !slotsFit(n)) {
        Expect(message == "Range check error", "expected a range error, got: " + message);
        Expect(unchanged(), "a range error changed the window");
        return 0;
    }
    Expect(message.empty() || message == "Unable to insert a line", "failure: " + message);

    // The roll list: sets in order, each of max(n, 0) dice of s sides (the last one cut short
    // when a line was refused); the set list: one total per finished set, by the rule.
    std::vector<std::int64_t> numbers;
    std::map<std::int64_t, std::vector<std::int32_t>> diceOfSet;
    for (const std::string& line : window.rollLines) {
        Expect(Parse(line, {"Set ", ": 1d", "=", ""}, numbers), "roll line: " + line);
        Expect(numbers[1] == s && numbers[2] >= 1 && numbers[2] <= s, "roll line: " + line);
        diceOfSet[numbers[0]].push_back(static_cast<std::int32_t>(numbers[2]));
    }
    const std::size_t perSet = static_cast<std::size_t>(std::max(n, 0));
    std::int32_t running = accumulate ? before : 0;
    for (std::size_t j = 0; j < window.setLines.size(); ++j) {
        Expect(Parse(window.setLines[j], {"Set ", ": ", ""}, numbers), "set line");
        Expect(numbers[0] == static_cast<std::int64_t>(j + 1), "set numbers in order");
        const std::vector<std::int32_t>& dice = diceOfSet[numbers[0]];
        Expect(dice.size() == perSet, "every finished set lists its dice");
        Expect(numbers[1] == PlainSetTotal(dice, n, b, dropWorst, bonusOnAll), "set total rule");
        running = WrapAdd(running, static_cast<std::int32_t>(numbers[1]));
    }
    std::size_t rolled = 0;
    std::map<std::int64_t, std::int64_t> showing; // dice listed, by face
    for (const auto& [set, dice] : diceOfSet) {
        Expect(set >= 1 && set <= std::max<std::int64_t>(k, 0), "set number within k");
        rolled += dice.size();
        for (const std::int32_t die : dice)
            ++showing[die];
    }
    Expect(window.runningTotal == running, "running total is the wrapped sum");

    if (!message.empty()) {
        // The list that refused is full: every line up to its bound was taken.
        const bool rollFull = rollBound && window.rollLines.size() == *rollBound;
        const bool setFull = setBound && window.setLines.size() == *setBound;
        Expect(rollFull || setFull, "a line refused by a list with room");
        Expect(window.faceLines.empty(), "no face line after a refusal");
        Expect(window.totalText == "earlier", "the total is not shown after a failure");
        return 0;
    }
    Expect(window.setLines.size() == static_cast<std::size_t>(std::max(k, 0)), "every set");
    Expect(window.faceLines.size() == static_cast<std::size_t>(s), "every face");
    std::int64_t counted = 0;
    for (std::size_t f = 0; f < window.faceLines.size(); ++f) {
        Expect(Parse(window.faceLines[f], {"Roll of ", ": ", ""}, numbers), "face line");
        Expect(numbers[0] == static_cast<std::int64_t>(f + 1), "faces in order");
        Expect(numbers[1] == showing[numbers[0]], "face count matches the dice listed");
        counted += numbers[1];
    }
    Expect(counted == static_cast<std::int64_t>(rolled), "face counts sum to the dice rolled");
    Expect(window.totalText == std::to_string(window.runningTotal), "total text");
    return 0;
}
