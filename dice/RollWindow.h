#pragma once
// What a roll request needs of the window, and nothing more. The main window implements it; the
// tests have a double that records every call.

#include "dice/DieSequence.h"
#include "dice/FaceCounts.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace dice {

enum class Field { Dice, Sides, Sets, Bonus, LogFile };
enum class Option { DropWorst, Accumulate, BonusOnAll, LogToFile };
enum class ResultList { Roll, Face, Set };

class RollWindow {
public:
    virtual std::string FieldText(Field field) const = 0;
    virtual bool IsChecked(Option option) const = 0;

    // The lists are handed a line's numbers and make its text with the functions of
    // ResultLines.h when they show it.
    virtual void ClearList(ResultList list) = 0;
    // The roll list: one line per die, in the order rolled. The list is told once, after it is
    // cleared, what the request's dice are, and keeps that rather than the dice; then each set
    // appends its lines, the next count dice of the sequence. Returns how many it took: all of
    // them, or those before the list was full.
    virtual void StartRollLines(const DieSequence& dice) = 0;
    virtual std::size_t AppendRollLines(std::size_t count) = 0;
    // The set list: one line per set; a full list throws RollError(kUnableToInsertLine).
    virtual void AppendSetLine(std::int32_t set, std::int32_t total) = 0;
    // The face list: one line per face, showing its count; the list may keep the counts.
    virtual void AppendFaceLines(FaceCounts counts) = 0;

    virtual void SetTotalText(const std::string& text) = 0;

    virtual std::int32_t RunningTotal() const = 0;
    virtual void SetRunningTotal(std::int32_t value) = 0;

protected:
    ~RollWindow() = default;
};

} // namespace dice
