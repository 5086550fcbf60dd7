#pragma once
// A growing array of the set totals a list keeps, in fixed blocks, so that growing never moves
// or copies what it already holds, and its memory stays close to the totals themselves.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace ui {

class BlockArray {
public:
    using Value = std::int32_t;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t kPerBlock = kBlockBytes / sizeof(Value);

    std::size_t size() const { return size_; }

    // Appends values, filling the last block before starting another, and returns how many it
    // appended: all of them, or those before a block that could not be had.
    std::size_t append(std::span<const Value> values) noexcept {
        const std::size_t before = size_;
        while (!values.empty()) {
            if (size_ == blocks_.size() * kPerBlock && !AddBlock()) // every block is full
                break;
            const std::size_t at = size_ % kPerBlock;
            const std::size_t count = std::min(kPerBlock - at, values.size());
            std::copy_n(values.begin(), count, blocks_[size_ / kPerBlock].get() + at);
            values = values.subspan(count);
            size_ += count;
        }
        return size_ - before;
    }
    // Makes room for wanted more values; returns for how many it has room: all of them, or as
    // many as blocks could be had for. Appending that many never fails.
    std::size_t reserve(std::size_t wanted) noexcept {
        while (blocks_.size() * kPerBlock - size_ < wanted && AddBlock())
            ;
        return std::min(wanted, blocks_.size() * kPerBlock - size_);
    }
    Value operator[](std::size_t index) const {
        return blocks_[index / kPerBlock][index % kPerBlock];
    }
    // Calls visit with every value held, a block's stretch at a time, in order.
    template <class Visit> void ForEachStretch(Visit visit) const {
        for (std::size_t block = 0, left = size_; left > 0; ++block) {
            const std::size_t count = std::min(left, kPerBlock);
            visit(std::span<const Value>(blocks_[block].get(), count));
            left -= count;
        }
    }

    void clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        size_ = 0;
    }

private:
    bool AddBlock() noexcept {
        try {
            blocks_.push_back(std::make_unique_for_overwrite<Value[]>(kPerBlock));
            return true;
        } catch (const std::bad_alloc&) {
            return false; // the caller keeps what it has and says how much that is
        }
    }

    std::vector<std::unique_ptr<Value[]>> blocks_;
    std::size_t size_ = 0;
};

} // namespace ui
