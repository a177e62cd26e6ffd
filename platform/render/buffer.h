// A growing array for the lists that a frame refills: it keeps its room from frame to frame and leaves what it adds
// for the caller to fill, so that each item is written once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace tf {

template <class T>
class Buffer {
public:
    Buffer() = default;
    Buffer(const Buffer&) = default;
    Buffer& operator=(const Buffer&) = default;
    // What is moved from is left empty, with no room, so that it grows again when it is added to.
    Buffer(Buffer&& other) noexcept
        : items_(std::move(other.items_)), used_(std::exchange(other.used_, 0)), room_(std::exchange(other.room_, 0)) {}
    Buffer& operator=(Buffer&& other) noexcept {
        items_ = std::move(other.items_);
        used_ = std::exchange(other.used_, 0);
        room_ = std::exchange(other.room_, 0);
        return *this;
    }
    ~Buffer() = default;

    size_t Size() const { return used_; }
    bool Empty() const { return used_ == 0; }
    std::span<T> Items() { return {items_.data(), used_}; }
    std::span<const T> Items() const { return {items_.data(), used_}; }
    std::span<T> ItemsFrom(size_t first) { return Items().subspan(first); }
    void Clear() { used_ = 0; }

    // Room for `count` more, valid until the next call.
    T* Extend(size_t count) {
        if (used_ + count > room_) Grow(used_ + count);
        const size_t first = std::exchange(used_, used_ + count);
        return items_.data() + first;
    }
    void Push(const T& item) { *Extend(1) = item; }
    // Gives back what was added beyond the first `size`.
    void Truncate(size_t size) { used_ = std::min(used_, size); }

private:
    void Grow(size_t size) {
        items_.resize(std::max(2 * items_.size(), size));
        room_ = items_.size();
    }

    std::vector<T> items_;
    size_t used_ = 0;
    size_t room_ = 0;  // items_.size(), which would cost a division
};

}  // namespace tf
