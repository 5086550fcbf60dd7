#pragma once
// The models behind the three result lists. Each keeps the numbers of its lines, not their
// text, and makes a line's text with the engine's line functions only when a view asks for it.
//
// Lines are appended while a request runs and published to the views in one step afterwards
// (Publish), so a request of millions of lines pays no per-line signal. Clear resets at once.
// The roll and set lists take lines up to a bound each (a smaller one may be given); past it,
// they refuse further lines.

#include "dice/DieSequence.h"
#include "dice/FaceCounts.h"
#include "ui/BlockArray.h"

#include <QAbstractListModel>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace ui {

// The most rows a view shows, and so the most lines the roll list takes: it keeps no die.
inline constexpr std::size_t kMaxRows = std::numeric_limits<int>::max();
// The most set lines: their totals are kept, 4 bytes each, within 1 GiB.
inline constexpr std::size_t kMaxSetLines = (std::size_t{1} << 30) / sizeof(std::int32_t);

class ResultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ResultListModel(std::size_t maxLines, QObject* parent = nullptr)
        : QAbstractListModel(parent), maxLines_(maxLines) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Shows the lines appended since the last publication.
    void Publish();
    void Clear();
    // The text of row; row must lie below Lines().
    virtual QString LineText(std::size_t row) const = 0;
    // Every line held, published or not.
    virtual std::size_t Lines() const = 0;

protected:
    virtual void ClearLines() = 0;
    // How many more lines fit within the bound.
    std::size_t Room() const { return std::max(maxLines_, Lines()) - Lines(); }

private:
    std::size_t maxLines_;
    std::size_t published_ = 0;
};

// One die a line: "Set j: 1ds=die". The list keeps the request's die sequence and how many of
// its dice it holds; a line's die is drawn again from the sequence when it is shown, and its set
// follows from the row.
class RollListModel final : public ResultListModel {
    Q_OBJECT
public:
    explicit RollListModel(std::size_t maxLines = kMaxRows, QObject* parent = nullptr)
        : ResultListModel(maxLines, parent) {}
    // The dice of the lines to come; the list must be empty.
    void Start(const dice::DieSequence& dice) {
        dice_ = dice;
        nextRow_ = kNoRow;
    }
    // The next count dice, as far as the bound allows; returns how many it took.
    std::size_t Append(std::size_t count);
    QString LineText(std::size_t row) const override;
    std::size_t Lines() const override { return lines_; }

private:
    void ClearLines() override;

    dice::DieSequence dice_;
    std::size_t lines_ = 0;
    // Where the last line shown left the generator: views and Copy All ask for rows in order, so
    // the next row is one draw on, not a jump.
    static constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();
    mutable std::size_t nextRow_ = kNoRow;
    mutable dice::RandomSource nextDraw_;
};

// One set a line: "Set j: total"; the set number is the row's.
class SetListModel final : public ResultListModel {
    Q_OBJECT
public:
    explicit SetListModel(std::size_t maxLines = kMaxSetLines, QObject* parent = nullptr)
        : ResultListModel(maxLines, parent) {}
    void Append(std::int32_t set, std::int32_t total);
    QString LineText(std::size_t row) const override;
    std::size_t Lines() const override { return totals_.size(); }
    // The total of the set on row; row must lie below Lines().
    std::int32_t Total(std::size_t row) const { return totals_[row]; }
    // Calls visit with every total, a stretch at a time, in order: quicker than row by row.
    template <class Visit> void ForEachTotals(Visit visit) const { totals_.ForEachStretch(visit); }

private:
    void ClearLines() override { totals_.clear(); }
    BlockArray<std::int32_t> totals_;
};

// One face a line: "Roll of f: count", showing the request's own counters.
class FaceListModel final : public ResultListModel {
    Q_OBJECT
public:
    explicit FaceListModel(QObject* parent = nullptr) : ResultListModel(kMaxRows, parent) {}
    void Show(dice::FaceCounts counts);
    const dice::FaceCounts& Counts() const { return counts_; }
    QString LineText(std::size_t row) const override;
    std::size_t Lines() const override { return static_cast<std::size_t>(counts_.Faces()); }

private:
    void ClearLines() override { counts_ = {}; }
    dice::FaceCounts counts_;
};

} // namespace ui
