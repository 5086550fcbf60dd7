#include "ui/ResultListModels.h"

#include "dice/ResultLines.h"
#include "dice/RollError.h"

#include <algorithm>
#include <limits>

namespace ui {
namespace {

QString FromLine(const std::string& line) {
    return QString::fromLatin1(line);
}

} // namespace

std::size_t ResultListModel::RoomFor(std::size_t held, std::size_t lineBytes) const {
    return std::max(maxBytes_ / lineBytes, held) - held;
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    // A view counts rows in int; a list never holds more than that within its storage bound
    // at one byte a line, but keep the count honest if it ever did.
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

std::size_t RollListModel::Room() const {
    return RoomFor(Lines(), static_cast<std::size_t>(width_));
}

std::size_t RollListModel::Append(std::int32_t /*set: the row's*/, std::int32_t sides,
                                  std::span<const std::int32_t> dice) {
    if (Lines() == 0) {
        sides_ = sides;
        width_ = WidthFor(sides);
        dicePerSet_ = dice.size();
    }
    dice = dice.first(std::min(dice.size(), Room()));
    switch (width_) {
    case 1:
        return dice8_.append(dice);
    case 2:
        return dice16_.append(dice);
    default:
        return dice32_.append(dice);
    }
}

std::size_t RollListModel::Lines() const {
    return dice8_.size() + dice16_.size() + dice32_.size();
}

std::int32_t RollListModel::SetOfRow(std::size_t row) const {
    return dicePerSet_ == 0 ? 1 : static_cast<std::int32_t>(row / dicePerSet_ + 1);
}

QString RollListModel::LineText(std::size_t row) const {
    const std::int32_t die = width_ == 1   ? dice8_[row]
                             : width_ == 2 ? dice16_[row]
                                           : static_cast<std::int32_t>(dice32_[row]);
    return FromLine(dice::RollLineText(SetOfRow(row), sides_, die));
}

void RollListModel::ClearLines() {
    dice8_.clear();
    dice16_.clear();
    dice32_.clear();
    width_ = 1;
    sides_ = 0;
    dicePerSet_ = 0;
}

void SetListModel::Append(std::int32_t /*set: the row's*/, std::int32_t total) {
    // A list at its bound, or whose storage cannot grow, refuses the line.
    if (RoomFor(totals_.size(), sizeof(std::int32_t)) == 0 || !totals_.push_back(total))
        throw dice::RollError(dice::kUnableToInsertLine);
}

QString SetListModel::LineText(std::size_t row) const {
    return FromLine(dice::SetLineText(static_cast<std::int32_t>(row + 1), totals_[row]));
}

void FaceListModel::Show(dice::FaceCounts counts) {
    counts_ = std::move(counts);
}

QString FaceListModel::LineText(std::size_t row) const {
    const auto face = static_cast<std::int32_t>(row + 1);
    return FromLine(dice::FaceLineText(face, counts_[face]));
}

} // namespace ui
