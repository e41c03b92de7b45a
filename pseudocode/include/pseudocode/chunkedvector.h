#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace pseudocode {

// A growing array in fixed blocks: appending never moves what is stored, so
// a million-step trace is written once, and at most one block is spare. The
// blocks stay under malloc's mmap threshold, so a new run reuses the last
// one's pages instead of faulting in fresh ones.
template <class T, std::size_t BlockSize = 4096>
class ChunkedVector {
public:
    void push_back(const T& value) {
        if (size_ % BlockSize == 0)
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
        blocks_.back()[size_ % BlockSize] = value;
        ++size_;
    }
    const T& operator[](std::size_t i) const { return blocks_[i / BlockSize][i % BlockSize]; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t bytes() const {
        return blocks_.size() * BlockSize * sizeof(T) +
               blocks_.capacity() * sizeof(std::unique_ptr<T[]>);
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace pseudocode
