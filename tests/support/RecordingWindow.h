#pragma once
// A stand-in for the main window that records every operation a roll request performs, so
// tests can check the lines, their order and the state left after a failure. Its roll and set
// lists can be bounded as the window's are; its face list, like the window's, never is.

#include "dice/ResultLines.h"
#include "dice/RollError.h"
#include "dice/RollWindow.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class RecordingWindow : public dice::RollWindow {
public:
    // The window's defaults after start-up, with the log off so tests opt in.
    std::map<dice::Field, std::string> fields{{dice::Field::Dice, "3"},
                                              {dice::Field::Sides, "6"},
                                              {dice::Field::Sets, "1"},
                                              {dice::Field::Bonus, "0"},
                                              {dice::Field::LogFile, ""}};
    std::set<dice::Option> checked;

    std::vector<std::string> rollLines, faceLines, setLines;
    std::string totalText = "0";
    std::int32_t runningTotal = 0;
    // Every operation in order, e.g. "read Sides", "clear Face", "total text 8".
    mutable std::vector<std::string> operations;
    // How many more lines the roll list and the set list take; unlimited when empty. A set
    // whose dice pass the roll list's bound is taken in part.
    std::optional<std::size_t> rollLinesLeft, setLinesLeft;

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
    void StartRollLines(const dice::DieSequence& dice) override { dice_ = dice; }
    // Each line's die is drawn again from the sequence, as the window's list does.
    std::size_t AppendRollLines(std::size_t count) override {
        std::size_t taken = 0;
        for (; taken < count && Take(rollLinesLeft); ++taken) {
            const std::size_t die = rollLines.size();
            rollLines.push_back(
                dice::RollLineText(dice_.SetOf(die), dice_.Sides(), dice_.Die(die)));
        }
        return taken;
    }
    void AppendSetLine(std::int32_t set, std::int32_t total) override {
        if (!Take(setLinesLeft))
            throw dice::RollError(dice::kUnableToInsertLine);
        setLines.push_back(dice::SetLineText(set, total));
    }
    void AppendFaceLines(dice::FaceCounts counts) override {
        for (std::int32_t face = 1; face <= counts.Faces(); ++face)
            faceLines.push_back(dice::FaceLineText(face, counts[face]));
    }
    void SetTotalText(const std::string& text) override {
        operations.push_back("total text " + text);
        totalText = text;
    }
    std::int32_t RunningTotal() const override { return runningTotal; }
    void SetRunningTotal(std::int32_t value) override { runningTotal = value; }

private:
    dice::DieSequence dice_;

    static std::string Name(dice::Field field) {
        static const char* const names[] = {"Dice", "Sides", "Sets", "Bonus", "LogFile"};
        return names[static_cast<int>(field)];
    }
    static std::string Name(dice::ResultList list) {
        static const char* const names[] = {"Roll", "Face", "Set"};
        return names[static_cast<int>(list)];
    }
    std::vector<std::string>& Lines(dice::ResultList list) {
        switch (list) {
        case dice::ResultList::Roll:
            return rollLines;
        case dice::ResultList::Face:
            return faceLines;
        case dice::ResultList::Set:
            break;
        }
        return setLines;
    }
    // Takes one line within bound, when there is room.
    static bool Take(std::optional<std::size_t>& bound) {
        if (!bound)
            return true;
        if (*bound == 0)
            return false;
        --*bound;
        return true;
    }
};
