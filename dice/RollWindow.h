#pragma once
// What a roll request needs of the window, and nothing more. The main window implements it; the
// tests have a double that records every call.

#include "dice/DieSequence.h"
#include "dice/FaceCounts.h"
#include "dice/SetSequence.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace dice {

enum class Field { Dice, Sides, Sets, Bonus, LogFile };
enum class Option { DropWorst, Accumulate, BonusOnAll, LogToFile };
enum class ResultList { Roll, Face, Set };

// Whichever of roll, face and set belongs to list: a window's own part for each list.
template <class Part> Part& OfList(ResultList list, Part& roll, Part& face, Part& set) {
    switch (list) {
    case ResultList::Roll:
        return roll;
    case ResultList::Face:
        return face;
    case ResultList::Set:
        break;
    }
    return set;
}

class RollWindow {
public:
    virtual std::string FieldText(Field field) const = 0;
    virtual bool IsChecked(Option option) const = 0;

    // The lists are handed a line's numbers and make its text with the functions of
    // ResultLines.h when they show it.
    virtual void ClearList(ResultList list) = 0;
    // The roll list has one line per die, in the order rolled, the set list one per set. Each is
    // told once, after it is cleared, what the request's dice and sets are, and may keep that
    // rather than every line: a line can be rolled again from it. Then a run of sets at a time
    // appends their lines: the next dice of the sequence, the next sets with their totals.
    virtual void StartRollLines(const DieSequence& dice) = 0;
    virtual void StartSetLines(const SetSequence& sets) = 0;
    // How many of the next wanted lines the list takes: all of them, or as many as its bound or
    // its memory allow. A list that keeps numbers makes room for them here, so that appending
    // as many lines never fails.
    virtual std::size_t Room(ResultList list, std::size_t wanted) = 0;
    virtual void AppendRollLines(std::size_t count) = 0;
    // Whether the set list keeps the totals of its lines, once told its sets. One that does not
    // rolls its lines again, and is handed no totals: where nothing else needs them either (no
    // log), the request's sets are rolled without storing them.
    virtual bool KeepsSetTotals() const = 0;
    // count set lines, with their totals where the list keeps them; totals is empty otherwise.
    virtual void AppendSetLines(std::size_t count, std::span<const std::int32_t> totals) = 0;
    // The face list: one line per face, showing its count; the list may keep the counts.
    virtual void AppendFaceLines(FaceCounts counts) = 0;

    // Told of the sets done every few milliseconds of a request's work; false asks the request
    // to stop after the run of sets it is rolling, as though those were all the sets asked for.
    virtual bool Progress(std::int32_t setsDone, std::int32_t sets) = 0;

    // The request's last word: the running total's text, and whether the window asked it to stop
    // before its last set.
    virtual void SetTotalText(const std::string& text, bool stopped) = 0;

    virtual std::int32_t RunningTotal() const = 0;
    virtual void SetRunningTotal(std::int32_t value) = 0;

protected:
    ~RollWindow() = default;
};

} // namespace dice
