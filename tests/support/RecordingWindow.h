#pragma once
// A stand-in for the main window that records every operation a roll request performs, so
// tests can check the lines, their order and the state left after a failure. Its roll and set
// lists can be bounded as the window's are; its face list, like the window's, never is.

#include "dice/ResultLines.h"
#include "dice/RollError.h"
#include "dice/RollWindow.h"
#include "rolllog/SetDiceText.h"
#include "tests/support/ListRoom.h"
#include "tests/support/TextLines.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class RecordingWindow : public dice::RollWindow, public ListRoom {
public:
    // The window's defaults after start-up, with the log off so tests opt in.
    std::map<dice::Field, std::string> fields{{dice::Field::Dice, "3"},
                                              {dice::Field::Sides, "6"},
                                              {dice::Field::Sets, "1"},
                                              {dice::Field::Bonus, "0"},
                                              {dice::Field::LogFile, ""}};
    std::set<dice::Option> checked;

    TextLines rollLines, faceLines, setLines;
    std::string totalText = "0";
    std::int32_t runningTotal = 0;
    // Every operation in order, e.g. "read Sides", "clear Face", "total text 8" (", stopped" after
    // a stop).
    mutable std::vector<std::string> operations;
    // What the window answers when told of the request's progress: go on, unless it says not.
    std::function<bool(std::int32_t setsDone, std::int32_t sets)> goOn;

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
    void StartSetLines(const dice::SetSequence& sets) override { sets_ = sets; }
    std::size_t Room(dice::ResultList list, std::size_t wanted) override {
        return RoomFor(list, wanted);
    }
    // Each line's die is drawn again from the sequence, as the window's list does; its text is
    // dice::RollLineText's, written in place.
    void AppendRollLines(std::size_t count) override {
        TakeOrThrow(dice::ResultList::Roll, count);
        for (std::size_t line = 0; line < count; ++line) {
            const std::size_t die = rollLines.size();
            rollLines.Write(rolllog::kSetDiceTextSize, [&](char* out) {
                return rolllog::WriteSetDiceText(out, dice_.SetOf(die), dice_.Sides(),
                                                 dice_.Die(die));
            });
        }
    }
    // Whether the set list keeps the totals handed over, as the window's does for sets of many
    // dice, or rolls its lines again from the set sequence.
    bool keepsSetTotals = true;
    bool KeepsSetTotals() const override { return keepsSetTotals; }
    // The set lines as handed over, with their totals, or as the set sequence rolls them again.
    void AppendSetLines(std::size_t count, std::span<const std::int32_t> totals) override {
        if (totals.size() != (keepsSetTotals ? count : 0))
            throw std::logic_error("set totals handed over where the list does not keep them");
        TakeOrThrow(dice::ResultList::Set, count);
        for (std::size_t line = 0; line < count; ++line) {
            const std::size_t set = setLines.size();
            setLines.push_back(dice::SetLineText(static_cast<std::int32_t>(set + 1),
                                                 keepsSetTotals ? totals[line] : sets_.Total(set)));
        }
    }
    // The set lines as the set sequence rolls them again, one at a time.
    TextLines SetLinesRolledAgain() const {
        TextLines lines;
        for (std::size_t set = 0; set < setLines.size(); ++set)
            lines.push_back(
                dice::SetLineText(static_cast<std::int32_t>(set + 1), sets_.Total(set)));
        return lines;
    }
    bool Progress(std::int32_t setsDone, std::int32_t sets) override {
        operations.push_back("progress " + std::to_string(setsDone));
        return !goOn || goOn(setsDone, sets);
    }
    void AppendFaceLines(dice::FaceCounts counts) override {
        for (std::int32_t face = 1; face <= counts.Faces(); ++face)
            faceLines.push_back(dice::FaceLineText(face, counts[face]));
    }
    void SetTotalText(const std::string& text, bool stopped) override {
        operations.push_back("total text " + text + (stopped ? ", stopped" : ""));
        totalText = text;
    }
    std::int32_t RunningTotal() const override { return runningTotal; }
    void SetRunningTotal(std::int32_t value) override { runningTotal = value; }

private:
    dice::DieSequence dice_;
    dice::SetSequence sets_;

    static std::string Name(dice::Field field) {
        static const char* const names[] = {"Dice", "Sides", "Sets", "Bonus", "LogFile"};
        return names[static_cast<int>(field)];
    }
    static std::string Name(dice::ResultList list) {
        static const char* const names[] = {"Roll", "Face", "Set"};
        return names[static_cast<int>(list)];
    }
    TextLines& Lines(dice::ResultList list) {
        return dice::OfList(list, rollLines, faceLines, setLines);
    }
    void TakeOrThrow(dice::ResultList list, std::size_t count) {
        if (!Take(list, count))
            throw std::logic_error("more lines appended than the list had room for");
    }
};
