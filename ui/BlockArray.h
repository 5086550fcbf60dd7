#pragma once
// A growing array of small numbers kept in fixed blocks, so that growing never moves or copies
// what it already holds, and its memory stays close to the numbers themselves.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace ui {

template <class T> class BlockArray {
public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t kPerBlock = kBlockBytes / sizeof(T);

    std::size_t size() const { return size_; }

    // Throws std::bad_alloc when a block cannot be had.
    void push_back(T value) { append(std::span<const T>(&value, 1)); }
    // Appends values, each converted to T, filling the last block before starting another. When
    // a block cannot be had, the values before it stay and std::bad_alloc is thrown.
    template <class Source> void append(std::span<const Source> values) {
        while (!values.empty()) {
            if (size_ == blocks_.size() * kPerBlock) // every block is full
                blocks_.push_back(std::make_unique_for_overwrite<T[]>(kPerBlock));
            const std::size_t at = size_ % kPerBlock;
            const std::size_t count = std::min(kPerBlock - at, values.size());
            std::transform(values.begin(), values.begin() + count, blocks_.back().get() + at,
                           [](Source value) { return static_cast<T>(value); });
            values = values.subspan(count);
            size_ += count;
        }
    }
    T operator[](std::size_t index) const { return blocks_[index / kPerBlock][index % kPerBlock]; }

    void clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

} // namespace ui
