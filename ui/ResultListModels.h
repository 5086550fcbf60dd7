#pragma once
// The models behind the three result lists. Each keeps the numbers of its lines, not their
// text, and makes a line's text with the engine's line functions only when a view asks for it.
//
// Lines are appended while a request runs and published to the views in one step afterwards
// (Publish), so a request of millions of lines pays no per-line signal. Clear resets at once.
// The roll and set lists take lines up to kMaxListBytes of storage each (a smaller bound may be
// given); past it, appending throws RollError("Unable to insert a line").

#include "dice/FaceCounts.h"
#include "ui/BlockArray.h"

#include <QAbstractListModel>
#include <cstdint>
#include <span>

namespace ui {

inline constexpr std::size_t kMaxListBytes = std::size_t{1} << 30; // 1 GiB per list

class ResultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ResultListModel(std::size_t maxBytes = kMaxListBytes, QObject* parent = nullptr)
        : QAbstractListModel(parent), maxBytes_(maxBytes) {}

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
    // How many more lines of lineBytes each fit within the bound beside the held ones.
    std::size_t RoomFor(std::size_t held, std::size_t lineBytes) const;

private:
    std::size_t maxBytes_;
    std::size_t published_ = 0;
};

// One die a line: "Set j: 1ds=die". Each die is kept in the narrowest width that holds the
// request's sides (1, 2 or 4 bytes); the set number follows from the row, as every set of a
// request has the same number of dice.
class RollListModel final : public ResultListModel {
    Q_OBJECT
public:
    using ResultListModel::ResultListModel;
    // The dice of one set, in order, as far as the bound and memory allow; returns how many
    // it took.
    std::size_t Append(std::int32_t set, std::int32_t sides, std::span<const std::int32_t> dice);
    QString LineText(std::size_t row) const override;
    std::size_t Lines() const override;

private:
    void ClearLines() override;
    // How many more dice of the request's width fit within the bound.
    std::size_t Room() const;
    std::int32_t SetOfRow(std::size_t row) const;
    static int WidthFor(std::int32_t sides) { return sides <= 0xFF ? 1 : sides <= 0xFFFF ? 2 : 4; }

    // Only the array of the request's width holds dice.
    BlockArray<std::uint8_t> dice8_;
    BlockArray<std::uint16_t> dice16_;
    BlockArray<std::uint32_t> dice32_;
    int width_ = 1;
    std::int32_t sides_ = 0;
    std::size_t dicePerSet_ = 0; // the first set's
};

// One set a line: "Set j: total"; the set number is the row's.
class SetListModel final : public ResultListModel {
    Q_OBJECT
public:
    using ResultListModel::ResultListModel;
    void Append(std::int32_t set, std::int32_t total);
    QString LineText(std::size_t row) const override;
    std::size_t Lines() const override { return totals_.size(); }
    // The total of the set on row; row must lie below Lines().
    std::int32_t Total(std::size_t row) const { return totals_[row]; }

private:
    void ClearLines() override { totals_.clear(); }
    BlockArray<std::int32_t> totals_;
};

// One face a line: "Roll of f: count", showing the request's own counters.
class FaceListModel final : public ResultListModel {
    Q_OBJECT
public:
    using ResultListModel::ResultListModel;
    void Show(dice::FaceCounts counts);
    const dice::FaceCounts& Counts() const { return counts_; }
    QString LineText(std::size_t row) const override;
    std::size_t Lines() const override { return static_cast<std::size_t>(counts_.Faces()); }

private:
    void ClearLines() override { counts_ = {}; }
    dice::FaceCounts counts_;
};

} // namespace ui
