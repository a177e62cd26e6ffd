// A growing array for the lists that a frame refills: it keeps its room from frame to frame and leaves what it adds
// for the caller to fill, so that each item is written once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace tf {

// For items that are copied as bytes: its room grows in place where the heap allows, and what it grows by is left
// as it comes, not filled. The first board that bursts doubles a frame's list of vertices into a few hundred kB, which
// filling with zeros and copying over wrote twice and read once in that frame.
template <class T>
class Buffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    // NOLINTNEXTLINE(bugprone-sizeof-expression): an item may well be a pointer, whose own bytes are what is kept.
    static constexpr size_t kItemBytes = sizeof(T);

public:
    Buffer() = default;
    Buffer(const Buffer& other) { *this = other; }
    Buffer& operator=(const Buffer& other) {
        if (this == &other) return *this;
        used_ = 0;
        if (other.used_ != 0) std::memcpy(Extend(other.used_), other.items_.get(), other.used_ * kItemBytes);
        return *this;
    }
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
    std::span<T> Items() { return {items_.get(), used_}; }
    std::span<const T> Items() const { return {items_.get(), used_}; }
    std::span<T> ItemsFrom(size_t first) { return Items().subspan(first); }
    void Clear() { used_ = 0; }

    // Room for `count` more, valid until the next call.
    T* Extend(size_t count) {
        if (used_ + count > room_) Grow(used_ + count);
        const size_t first = std::exchange(used_, used_ + count);
        return items_.get() + first;
    }
    void Push(const T& item) { *Extend(1) = item; }
    // Gives back what was added beyond the first `size`.
    void Truncate(size_t size) { used_ = std::min(used_, size); }

private:
    struct Free {
        void operator()(T* items) const { std::free(items); }
    };

    void Grow(size_t size) {
        const size_t room = std::max(2 * room_, size);
        if (room > SIZE_MAX / kItemBytes) throw std::bad_alloc();
        T* grown = Regrown(items_.get(), room);
        static_cast<void>(items_.release());
        items_.reset(grown);
        room_ = room;
    }

    // The items in room for `room`, where the heap may move them as it grows the room; `items` is freed then. Where
    // that fails it throws, and `items` stays as it was.
    T* Regrown(T* items, size_t room) const {
        if constexpr (alignof(T) <= alignof(std::max_align_t)) {
            void* grown = std::realloc(items, room * kItemBytes);
            if (!grown) throw std::bad_alloc();
            return static_cast<T*>(grown);
        } else {
            void* grown = std::aligned_alloc(alignof(T), room * kItemBytes);
            if (!grown) throw std::bad_alloc();
            if (used_ != 0) std::memcpy(grown, items, used_ * kItemBytes);
            std::free(items);
            return static_cast<T*>(grown);
        }
    }

    std::unique_ptr<T, Free> items_;
    size_t used_ = 0;
    size_t room_ = 0;
};

}  // namespace tf
