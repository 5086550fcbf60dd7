#pragma once
// A growing array of small numbers kept in fixed blocks, so that growing never moves or copies
// what it already holds, and its memory stays close to the numbers themselves.

#include <cstddef>
#include <memory>
#include <vector>

namespace ui {

template <class T> class BlockArray {
public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t kPerBlock = kBlockBytes / sizeof(T);

    std::size_t size() const { return size_; }

    void push_back(T value) {
        if (size_ == blocks_.size() * kPerBlock) // every block is full
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(kPerBlock));
        blocks_[size_ / kPerBlock][size_ % kPerBlock] = value;
        ++size_;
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
