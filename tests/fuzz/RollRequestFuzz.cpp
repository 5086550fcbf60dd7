// Arbitrary requests through a compact window: field texts (small numbers mostly, corners
// sometimes, any bytes now and then), options, bounds on the roll and set lists, and the vector
// path the engine takes. Whatever the request, the state it leaves must be the one the rules give:
// the dice a plain generator draws, face counts that match them, set totals that follow the set
// total rule, a wrapped running total, well-formed lines, and on failure exactly the partial state
// of that failure.
//
// The window keeps each list's numbers, as the program's lists do, and not the text of every
// line: the checks read the numbers, and the text of each list's first and last line.

#include "dice/Dice.h"
#include "dice/Kernels.h"
#include "dice/ResultLines.h"
#include "dice/RollError.h"
#include "dice/RollRequest.h"
#include "dice/RollWindow.h"
#include "tests/fuzz/PlainFieldReading.h"
#include "tests/support/ListRoom.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using dice::Field;
using dice::Option;

void Expect(bool holds, std::string_view what);

// The window's operations, kept as numbers. A list that was never cleared still holds an
// earlier request's lines; the roll and set lists can be bounded as the window's are.
class CompactWindow : public dice::RollWindow, public ListRoom {
public:
    std::map<Field, std::string> fields;
    std::map<Option, bool> checked;
    bool rollCleared = false, faceCleared = false, setCleared = false;
    dice::DieSequence dice;
    dice::SetSequence sets;
    std::size_t rollLines = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> setLines; // set, total
    std::optional<dice::FaceCounts> faces;
    std::string totalText = "earlier";
    std::int32_t runningTotal = 0;

    std::string FieldText(Field field) const override { return fields.at(field); }
    bool IsChecked(Option option) const override {
        const auto found = checked.find(option);
        return found != checked.end() && found->second;
    }
    void ClearList(dice::ResultList list) override {
        switch (list) {
        case dice::ResultList::Roll:
            rollCleared = true;
            rollLines = 0;
            break;
        case dice::ResultList::Face:
            faceCleared = true;
            faces.reset();
            break;
        case dice::ResultList::Set:
            setCleared = true;
            setLines.clear();
            break;
        }
    }
    void StartRollLines(const dice::DieSequence& sequence) override { dice = sequence; }
    void StartSetLines(const dice::SetSequence& sequence) override { sets = sequence; }
    std::size_t Room(dice::ResultList list, std::size_t wanted) override {
        return RoomFor(list, wanted);
    }
    void AppendRollLines(std::size_t count) override {
        Expect(Take(dice::ResultList::Roll, count), "roll lines within the room asked for");
        rollLines += count;
    }
    // Whether the set list keeps the totals handed over, or rolls its lines again.
    bool keepsSetTotals = true;
    bool KeepsSetTotals() const override { return keepsSetTotals; }
    void AppendSetLines(std::size_t count, std::span<const std::int32_t> totals) override {
        Expect(Take(dice::ResultList::Set, count), "set lines within the room asked for");
        Expect(totals.size() == (keepsSetTotals ? count : 0), "totals only where they are kept");
        for (std::size_t line = 0; line < count; ++line) {
            // Every set's line, rolled again from the sequence, is the one handed over.
            const std::int32_t again = sets.Total(setLines.size());
            Expect(!keepsSetTotals || again == totals[line], "a set rolled again has its total");
            setLines.emplace_back(static_cast<std::int32_t>(setLines.size() + 1), again);
        }
    }
    bool Progress(std::int32_t /*setsDone*/, std::int32_t /*sets*/) override { return true; }
    void AppendFaceLines(dice::FaceCounts counts) override { faces = std::move(counts); }
    void SetTotalText(const std::string& text, bool /*stopped*/) override { totalText = text; }
    std::int32_t RunningTotal() const override { return runningTotal; }
    void SetRunningTotal(std::int32_t value) override { runningTotal = value; }
};

// Reads the fuzzer's bytes one at a time; past the end, zeros.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Take() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void Fail(std::string_view what) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// what names the rule; it is a view, so that a check that holds costs no string.
void Expect(bool holds, std::string_view what) {
    if (!holds)
        Fail(what);
}

// A field's text: a small number in [low, low + span), a corner, or raw bytes.
std::string FieldText(Bytes& bytes, int low, int span, const std::vector<std::string>& corners) {
    const std::uint8_t kind = bytes.Take();
    if (kind < 200)
        return std::to_string(low + bytes.Take() % span);
    if (kind < 245)
        return corners[bytes.Take() % corners.size()];
    std::string raw;
    for (std::uint8_t length = bytes.Take() % 12; length > 0; --length)
        raw += static_cast<char>(bytes.Take());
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
std::int32_t PlainSetTotal(std::span<std::int32_t> dice, std::int32_t n, std::int32_t bonus,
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
    const std::uint8_t flags = bytes.Take();
    CompactWindow window;
    const std::string texts[] = {
        FieldText(bytes, -2, 200, {"0", "-1", "-2", "2147483647", "536870911", " 7", "+3", "$A"}),
        FieldText(bytes, -2, 40, {"1", "255", "256", "1000", "2147483647", "536870911", "0", "-1"}),
        FieldText(bytes, -2, 256, {"0", "-1", "-2147483648", "x10", "0X3"}),
        FieldText(bytes, -100, 200,
                  {"2147483647", "-2147483648", "-1", "1073741824", "$FFFFFFFF", "-0"}),
    };
    const Field fields[] = {Field::Dice, Field::Sides, Field::Sets, Field::Bonus};
    for (int i = 0; i < 4; ++i)
        window.fields[fields[i]] = texts[i];
    const bool dropWorst = flags & 1, accumulate = flags & 2, bonusOnAll = flags & 4;
    window.checked[Option::DropWorst] = dropWorst;
    window.checked[Option::Accumulate] = accumulate;
    window.checked[Option::BonusOnAll] = bonusOnAll;
    // Bounds on the roll and set lists, as the window's lists have.
    if (flags & 8)
        window.rollLinesLeft = bytes.Take() % 64;
    if (flags & 16)
        window.setLinesLeft = bytes.Take() % 16;
    // The kernels the dice are rolled with: an entry of the table this build has, the widest
    // the processor takes where the input names one it lacks.
    const std::span<const dice::Kernels* const> table = dice::KernelTable();
    const dice::VectorPath path = table[(flags >> 5) % table.size()]->path;
    const dice::ForcedPath forcedPath(dice::CanTake(path) ? path : dice::TakenPath());
    const std::optional<std::size_t> rollBound = window.rollLinesLeft;
    const std::optional<std::size_t> setBound = window.setLinesLeft;

    // Keep each run short and small: no more than a few thousand dice.
    std::optional<std::int32_t> values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = fuzz::PlainFieldReading(texts[i]);
    if (values[2] && (*values[2] > 4096 ||
                      (values[0] && std::int64_t{std::max(*values[0], 0)} * *values[2] > 4096)))
        return 0;
    // Nor more than 65536 faces, or dice per set, that step 2 would accept: even with no set to
    // roll, their arrays are had (and an array of a few hundred million dice takes the address
    // sanitizer milliseconds).
    for (const int field : {0, 1})
        if (values[field] && *values[field] > 65536 && *values[field] <= dice::kLargestCount)
            return 0;

    const std::int32_t before = static_cast<std::int32_t>(bytes.Take()) << 24;
    window.runningTotal = before;
    window.keepsSetTotals = (bytes.Take() & 1) == 0;

    const char* failure = "";
    std::string message;
    dice::RandomSource random;
    dice::RollReport report;
    try {
        dice::RollDiceRequest(window, random, report, [] { return std::time_t{0}; });
    } catch (const dice::RollError& error) {
        message = error.what();
        failure = message.c_str();
    }

    // A field that does not convert: the first in order names itself, and nothing changed.
    const auto unchanged = [&] {
        return !window.rollCleared && !window.faceCleared && !window.setCleared &&
               window.totalText == "earlier" && window.runningTotal == before;
    };
    for (int i = 0; i < 4; ++i) {
        if (!values[i]) {
            Expect(fuzz::IsNotAnIntegerMessage(failure, texts[i]), "message: " + message);
            Expect(unchanged() && !report.read, "a conversion failure changed the window");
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
        Expect(unchanged() && !report.read, "a range error changed the window");
        return 0;
    }
    Expect(message.empty() || message == "Unable to insert a line", "failure: " + message);
    Expect(window.rollCleared && window.faceCleared && window.setCleared, "every list cleared");

    // The dice, drawn plainly from a fresh generator: the roll list's lines are the first of
    // them, set after set, each of max(n, 0) dice (the last set cut short when a line was
    // refused); the set list holds one total per finished set, by the rule.
    const std::size_t perSet = static_cast<std::size_t>(std::max(n, 0));
    std::uint32_t seed = 0;
    const auto plainDie = [&] {
        seed = seed * 134775813u + 1u;
        return static_cast<std::int32_t>((std::uint64_t{seed} * static_cast<std::uint32_t>(s)) >>
                                         32) +
               1;
    };
    std::vector<std::int32_t> listed(window.rollLines);
    for (std::int32_t& die : listed)
        die = plainDie();
    dice::RandomSource shown = window.dice.Before(0);
    for (std::size_t line = 0; line < listed.size(); ++line)
        if (dice::RollDice(shown, 1, s, 0) != listed[line])
            Fail("roll line " + std::to_string(line) + " shows another die");
    Expect(window.dice.DicePerSet() == perSet, "dice per set");
    Expect(window.rollLines <= perSet * static_cast<std::size_t>(std::max(k, 0)),
           "no more roll lines than dice asked for");

    std::vector<std::int64_t> numbers;
    if (!listed.empty()) {
        for (const std::size_t line : {std::size_t{0}, listed.size() - 1}) {
            const std::string text =
                dice::RollLineText(window.dice.SetOf(line), window.dice.Sides(), listed[line]);
            Expect(Parse(text, {"Set ", ": 1d", "=", ""}, numbers), "roll line: " + text);
            Expect(numbers[0] == static_cast<std::int64_t>(line / perSet + 1) && numbers[1] == s &&
                       numbers[2] == listed[line],
                   "roll line: " + text);
        }
    }

    std::int32_t running = accumulate ? before : 0;
    std::vector<std::int32_t> setDice; // sorted in place by the rule
    for (std::size_t j = 0; j < window.setLines.size(); ++j) {
        const auto [set, total] = window.setLines[j];
        Expect(set == static_cast<std::int32_t>(j + 1), "set numbers in order");
        Expect((j + 1) * perSet <= listed.size(), "every finished set lists its dice");
        setDice.assign(listed.begin() + j * perSet, listed.begin() + (j + 1) * perSet);
        Expect(total == PlainSetTotal(setDice, n, b, dropWorst, bonusOnAll), "set total rule");
        running = WrapAdd(running, total);
        if (j == 0 || j + 1 == window.setLines.size()) {
            const std::string text = dice::SetLineText(set, total);
            Expect(Parse(text, {"Set ", ": ", ""}, numbers) && numbers[0] == set &&
                       numbers[1] == total,
                   "set line: " + text);
        }
    }
    Expect(window.runningTotal == running, "running total is the wrapped sum");
    Expect(report.read && report.setsDone == static_cast<std::int32_t>(window.setLines.size()),
           "the report tells what was read and the sets done");

    if (!message.empty()) {
        // The list that refused is full: every line up to its bound was taken.
        const bool rollFull = rollBound && window.rollLines == *rollBound;
        const bool setFull = setBound && window.setLines.size() == *setBound;
        Expect(rollFull || setFull, "a line refused by a list with room");
        Expect(!window.faces, "no face line after a refusal");
        Expect(window.totalText == "earlier", "the total is not shown after a failure");
        return 0;
    }
    Expect(window.setLines.size() == static_cast<std::size_t>(std::max(k, 0)), "every set");
    Expect(window.rollLines == perSet * window.setLines.size(), "every die");
    Expect(window.faces && window.faces->Faces() == s, "every face");
    std::vector<std::int32_t> showing(static_cast<std::size_t>(s) + 1);
    for (const std::int32_t die : listed)
        ++showing[static_cast<std::size_t>(die)];
    for (std::int32_t face = 1; face <= s; ++face)
        if ((*window.faces)[face] != showing[static_cast<std::size_t>(face)])
            Fail("face " + std::to_string(face) + " counts other dice than those listed");
    for (const std::int32_t face : {1, s}) {
        const std::string text = dice::FaceLineText(face, (*window.faces)[face]);
        Expect(Parse(text, {"Roll of ", ": ", ""}, numbers) && numbers[0] == face &&
                   numbers[1] == (*window.faces)[face],
               "face line: " + text);
    }
    Expect(window.totalText == std::to_string(window.runningTotal), "total text");
    return 0;
}
