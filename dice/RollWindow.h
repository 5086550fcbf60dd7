#pragma once
// What a roll request needs of the window, and nothing more. The main window implements it; the
// tests have a double that records every call.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dice {

enum class Field { NumDice, Type, Sets, Bonus, LogFile };
enum class Option { DropWorst, Accumulate, BonusOnAll, LogToFile };
enum class ResultList { RollList, Freq, Sets };

class RollWindow {
public:
    virtual std::string FieldText(Field field) const = 0;
    virtual bool IsChecked(Option option) const = 0;

    virtual void ClearList(ResultList list) = 0;
    // The append operations hand over a line's numbers; the list makes its text with the
    // functions of ResultLines.h when it shows the line. A list that takes no further line
    // throws RollError(kUnableToInsertLine).
    //
    // How many more lines the roll list takes for dice of sides (SIZE_MAX for no bound).
    virtual std::size_t RollLineRoom(std::int32_t sides) const = 0;
    // One roll list line per die of set, in order; never more than RollLineRoom allows. Within
    // a request, sets come in order and each has the same number of dice of the same sides.
    // Returns how many dice it took: all of them, or fewer when the list's storage could not
    // grow, the lines before that staying.
    virtual std::size_t AppendRollLines(std::int32_t set, std::int32_t sides,
                                        std::span<const std::int32_t> dice) = 0;
    virtual void AppendSetLine(std::int32_t set, std::int32_t total) = 0;
    // One line per face f of 1..counts.size()-1, showing counts[f]; slot 0 is unused. The list
    // may keep the counters themselves.
    virtual void AppendFaceLines(std::vector<std::int32_t> counts) = 0;

    virtual void SetTotalText(const std::string& text) = 0;

    virtual std::int32_t RunningTotal() const = 0;
    virtual void SetRunningTotal(std::int32_t value) = 0;

protected:
    ~RollWindow() = default;
};

} // namespace dice
