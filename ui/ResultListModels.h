#pragma once
// The models behind the three result lists. Each keeps the numbers of its lines, not their
// text, and makes a line's text with the engine's line functions only when a view asks for it.
//
// Lines are appended while a request runs and published to the views in one step afterwards
// (Publish), so a request of millions of lines pays no per-line signal. Clear resets at once.
// The roll and set lists take lines up to a bound each (a smaller one may be given); past it,
// they take no further line.

#include "dice/DieSequence.h"
#include "dice/FaceCounts.h"
#include "dice/SetSequence.h"
#include "dice/WorkerPool.h"
#include "ui/BlockArray.h"

#include <QAbstractListModel>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>

namespace ui {

// The most rows a view shows, and so the most lines the roll list and the set list take: the
// most dice a request can list, and the most sets it can roll.
inline constexpr std::size_t kMaxRows = std::numeric_limits<int>::max();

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
    // How many more lines fit within the bound.
    std::size_t Room() const { return std::max(maxLines_, Lines()) - Lines(); }

protected:
    virtual void ClearLines() = 0;

private:
    std::size_t maxLines_;
    std::size_t published_ = 0;
};

// Where the last row read left the generator. Views, Copy All and screen readers ask for rows in
// order, so the next row costs only its own draws, not a jump.
class RowCursor {
public:
    // The generator where row of sequence (a DieSequence or a SetSequence) starts; the caller
    // draws that row's dice from it, and the next row starts where they end.
    template <class Sequence> dice::RandomSource& At(const Sequence& sequence, std::size_t row) {
        if (row != next_) {
            random_ = sequence.Before(row);
            next_ = row;
        }
        ++next_;
        return random_;
    }
    // Forgets where it stood: the next row read is jumped to.
    void Reset() { next_ = kNoRow; }

private:
    static constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();
    std::size_t next_ = kNoRow;
    dice::RandomSource random_;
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
        cursor_.Reset();
    }
    // The next count dice, as far as the bound allows; returns how many it took.
    std::size_t Append(std::size_t count);
    QString LineText(std::size_t row) const override;
    std::size_t Lines() const override { return lines_; }

private:
    void ClearLines() override;

    dice::DieSequence dice_;
    std::size_t lines_ = 0;
    mutable RowCursor cursor_;
};

// One set a line: "Set j: total"; the set number is the row's. A set of few dice is rolled
// again from the request's set sequence when its line is shown, as the roll list's dice are, and
// nothing of it is kept; the totals of sets of more dice, slower to roll again than to keep, are
// kept.
class SetListModel final : public ResultListModel {
    Q_OBJECT
public:
    // The most dice of a set whose line is rolled again. Showing such a line costs a jump of the
    // generator and this many draws: about what its text costs (the benchmark's set-line cases).
    static constexpr std::uint64_t kRolledAgainDice = 16;
    // Whether the list keeps the totals of sets, rather than rolling their lines again.
    static bool KeepsTotalsOf(const dice::SetSequence& sets) {
        return sets.DicePerSet() > kRolledAgainDice;
    }

    // A pass over every total (ForEachTotals) of sets rolled again shares the work among pool's
    // threads.
    explicit SetListModel(std::size_t maxLines = kMaxRows,
                          dice::WorkerPool& pool = dice::ProcessWorkerPool(),
                          QObject* parent = nullptr)
        : ResultListModel(maxLines, parent), pool_(pool) {}
    // The sets of the lines to come; the list must be empty.
    void Start(const dice::SetSequence& sets);
    // Room for the next wanted lines, within the bound and, where totals are kept, memory;
    // returns for how many.
    std::size_t Reserve(std::size_t wanted);
    // The next count sets' lines, at most as many as reserved, with their totals: read only where
    // they are kept.
    void Append(std::size_t count, std::span<const std::int32_t> totals);
    bool KeepsTotals() const { return keepsTotals_; }
    QString LineText(std::size_t row) const override;
    std::size_t Lines() const override { return lines_; }
    // The total of the set on row; row must lie below Lines().
    std::int32_t Total(std::size_t row) const;
    // Calls visit(piece, stretch) with every total, a stretch at a time: quicker than row by
    // row. Kept totals come as piece 0, in order; sets rolled again as the set sequence's
    // ForEachTotals hands them, in Pieces() pieces on threads of their own.
    // lookUp is called after each stretch of the calling thread's, as the set sequence does.
    void ForEachTotals(const dice::SetSequence::Visit& visit,
                       const std::function<void()>& lookUp = {}) const;
    unsigned Pieces() const;

private:
    void ClearLines() override;

    dice::WorkerPool& pool_;
    dice::SetSequence sets_;
    bool keepsTotals_ = false;
    std::size_t lines_ = 0;
    BlockArray totals_;        // where they are kept
    mutable RowCursor cursor_; // where they are rolled again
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
