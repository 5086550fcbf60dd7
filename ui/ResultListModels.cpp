/*
 * Serves the rows of three lists, making each line's text when a view asks for it. A request's
 * Start and Append change only what a list holds; rowCount and data go by the published count, so
 * views see the new rows once Publish has run. Clear empties the derived list and the published
 * count within one model reset.
 */
#include "ui/ResultListModels.h"

#include "dice/Dice.h"
#include "dice/ResultLines.h"
#include "dice/RollError.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace ui {
namespace {

QString FromLine(const std::string& line) {
    return QString::fromLatin1(line);
}

} // namespace

int ResultListModel::rowCount(const QModelIndex& parent) const {
    // A view counts rows in int; no list is bound above that, but keep the count honest.
    if (parent.isValid())
        return 0;
    return static_cast<int>(std::min<std::size_t>(published_, std::numeric_limits<int>::max()));
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= published_)
        return {};
    return LineText(static_cast<std::size_t>(index.row()));
}

void ResultListModel::Publish() {
    // With 100 lines published and 250 held, rows 100 to 249 are inserted: the last index is
    // inclusive. The count changes between the begin and end calls, as Qt expects of rowCount.
    const std::size_t lines = std::min<std::size_t>(Lines(), std::numeric_limits<int>::max());
    if (lines <= published_)
        return;
    beginInsertRows({}, static_cast<int>(published_), static_cast<int>(lines - 1));
    published_ = lines;
    endInsertRows();
}

void ResultListModel::Clear() {
    beginResetModel();
    ClearLines();
    published_ = 0;
    endResetModel();
}

std::size_t RollListModel::Append(std::size_t count) {
    // With a bound of 10 and 8 lines held, a count of 5 takes 2.
    const std::size_t taken = std::min(count, Room());
    lines_ += taken;
    return taken;
}

QString RollListModel::LineText(std::size_t row) const {
    // At has already moved on to the next row, so exactly this row's one die must be drawn here,
    // or the next row in order would show a wrong die.
    const std::int32_t die = dice::RollDice(cursor_.At(dice_, row), 1, dice_.Sides(), 0);
    return FromLine(dice::RollLineText(dice_.SetOf(row), dice_.Sides(), die));
}

void RollListModel::ClearLines() {
    dice_ = {};
    lines_ = 0;
    // Without this, a new list's row could match the cursor's next row and go on from the old
    // sequence's generator.
    cursor_.Reset();
}

void SetListModel::Start(const dice::SetSequence& sets) {
    sets_ = sets;
    keepsTotals_ = KeepsTotalsOf(sets);
    cursor_.Reset();
}

std::size_t SetListModel::Reserve(std::size_t wanted) {
    const std::size_t room = std::min(wanted, Room());
    return keepsTotals_ ? totals_.reserve(room) : room;
}

void SetListModel::Append(std::size_t count, std::span<const std::int32_t> totals) {
    if (keepsTotals_) {
        // Checked before anything changes, since row indexes totals_ directly.
        if (totals.size() != count)
            throw std::logic_error("kept set lines come with their totals");
        totals_.append(totals);
    }
    lines_ += count;
}

std::int32_t SetListModel::Total(std::size_t row) const {
    if (keepsTotals_)
        return totals_[row];
    return sets_.RollSet(cursor_.At(sets_, row));
}

QString SetListModel::LineText(std::size_t row) const {
    return FromLine(dice::SetLineText(static_cast<std::int32_t>(row + 1), Total(row)));
}

void SetListModel::ForEachTotals(const dice::SetSequence::Visit& visit,
                                 const std::function<void()>& lookUp) const {
    if (keepsTotals_)
        totals_.ForEachStretch([&](std::span<const std::int32_t> totals) {
            visit(0, totals);
            if (lookUp)
                lookUp();
        });
    else
        sets_.ForEachTotals(lines_, pool_, visit, lookUp);
}

// Kept totals all arrive as piece 0, hence 1.
unsigned SetListModel::Pieces() const {
    return keepsTotals_ ? 1 : pool_.Threads();
}

void SetListModel::ClearLines() {
    sets_ = {};
    keepsTotals_ = false;
    lines_ = 0;
    totals_.clear();
    cursor_.Reset();
}

void FaceListModel::Show(dice::FaceCounts counts) {
    counts_ = std::move(counts);
}

QString FaceListModel::LineText(std::size_t row) const {
    // Row 0 is face 1.
    const auto face = static_cast<std::int32_t>(row + 1);
    return FromLine(dice::FaceLineText(face, counts_[face]));
}

} // namespace ui
