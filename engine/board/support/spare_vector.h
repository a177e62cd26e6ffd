// A vector's room kept from call to call, so that a step which fills a list in every frame stops asking the heap once
// the room has grown.
#pragma once

#include <utility>
#include <vector>

namespace MatchThree {

// Lent empty for the length of a call and taken back with its room. A call reentered while the vector is lent gets a
// fresh one, so nested calls never share a list. Under AddressSanitizer the room goes back to the heap instead, so
// that a pointer into an old list is still caught as a use after free.
template <typename T>
class SpareVector {
public:
    class Lease {
    public:
        explicit Lease(SpareVector& spare) : spare_(spare), items_(std::move(spare.items_)) { items_.clear(); }
        ~Lease() {
#ifndef __SANITIZE_ADDRESS__
            items_.clear();
            if (items_.capacity() > spare_.items_.capacity()) spare_.items_ = std::move(items_);
#endif
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() {
            return items_;
        }
        std::vector<T>* operator->() {
            return &items_;
        }

    private:
        SpareVector& spare_;
        std::vector<T> items_;
    };

    Lease lend() {
        return Lease(*this);
    }

private:
    std::vector<T> items_;
};

}  // namespace MatchThree
