#pragma once
// A stand-in for the main window that records every operation a roll request performs, so
// tests can check the lines, their order and the state left after a failure.

#include "dice/ResultLines.h"
#include "dice/RollError.h"
#include "dice/RollWindow.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class RecordingWindow : public dice::RollWindow {
public:
    // The window's defaults after start-up, with the log off so tests opt in.
    std::map<dice::Field, std::string> fields{{dice::Field::NumDice, "3"},
                                              {dice::Field::Type, "6"},
                                              {dice::Field::Sets, "1"},
                                              {dice::Field::Bonus, "0"},
                                              {dice::Field::LogFile, ""}};
    std::set<dice::Option> checked;

    std::vector<std::string> rollList, freqList, setsList;
    std::string totalText = "0";
    std::int32_t runningTotal = 0;
    // Every operation in order, e.g. "read Type", "clear Freq", "running total 8".
    mutable std::vector<std::string> operations;
    // How many more lines the lists take, all three together; unlimited when empty.
    std::optional<std::size_t> linesLeft;
    // How many more roll lines the roll list's storage holds: past it, the list takes only part
    // of a set, as when memory runs out though the room allowed more.
    std::size_t rollStorageLeft = SIZE_MAX;

    void Set(dice::Field field, std::string text) { fields[field] = std::move(text); }
    void Check(dice::Option option, bool on = true) {
        if (on)
            checked.insert(option);
        else
            checked.erase(option);
    }
    bool Read(dice::Field field) const {
        const std::string wanted = "read " + Name(field);
        for (const auto& operation : operations)
            if (operation == wanted)
                return true;
        return false;
    }

    std::string FieldText(dice::Field field) const override {
        operations.push_back("read " + Name(field));
        return fields.at(field);
    }
    bool IsChecked(dice::Option option) const override { return checked.count(option) > 0; }

    void ClearList(dice::ResultList list) override {
        operations.push_back("clear " + Name(list));
        Lines(list).clear();
    }
    std::size_t RollLineRoom(std::int32_t /*sides*/) const override {
        return linesLeft.value_or(SIZE_MAX);
    }
    std::size_t AppendRollLines(std::int32_t set, std::int32_t sides,
                                std::span<const std::int32_t> dice) override {
        if (dice.size() > RollLineRoom(sides))
            throw std::logic_error("more roll lines than the room given");
        std::size_t taken = 0;
        for (; taken < dice.size() && rollStorageLeft != 0; ++taken, --rollStorageLeft) {
            Take();
            rollList.push_back(dice::RollLineText(set, sides, dice[taken]));
        }
        return taken;
    }
    void AppendSetLine(std::int32_t set, std::int32_t total) override {
        Take();
        setsList.push_back(dice::SetLineText(set, total));
    }
    void AppendFaceLines(std::vector<std::int32_t> counts) override {
        for (std::size_t face = 1; face < counts.size(); ++face) {
            Take();
            freqList.push_back(
                dice::FaceLineText(static_cast<std::int32_t>(face), counts[face]));
        }
    }
    void SetTotalText(const std::string& text) override {
        operations.push_back("total text " + text);
        totalText = text;
    }
    std::int32_t RunningTotal() const override { return runningTotal; }
    void SetRunningTotal(std::int32_t value) override { runningTotal = value; }

private:
    static std::string Name(dice::Field field) {
        static const char* const names[] = {"NumDice", "Type", "Sets", "Bonus", "LogFile"};
        return names[static_cast<int>(field)];
    }
    static std::string Name(dice::ResultList list) {
        static const char* const names[] = {"RollList", "Freq", "Sets"};
        return names[static_cast<int>(list)];
    }
    std::vector<std::string>& Lines(dice::ResultList list) {
        switch (list) {
        case dice::ResultList::RollList:
            return rollList;
        case dice::ResultList::Freq:
            return freqList;
        case dice::ResultList::Sets:
            break;
        }
        return setsList;
    }
    void Take() {
        if (linesLeft) {
            if (*linesLeft == 0)
                throw dice::RollError(dice::kUnableToInsertLine);
            --*linesLeft;
        }
    }
};
