// Numbers that never lie in memory as themselves, so that a memory scanner cannot find the score or the moves.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "engine/board/geometry.h"

namespace MatchThree {

// Never 0, and never drawn from the seeded generators.
uint32_t nextNumberMask();

// Converts to and from T, so it reads like a plain number.
template <typename T>
class SafeNumber {
public:
    SafeNumber(T value = 0) { SetValue(value); }  // NOLINT(google-explicit-constructor)
    operator T() const { return GetValue(); }     // NOLINT(google-explicit-constructor)

    T Value() const { return GetValue(); }
    T GetValue() const { return std::bit_cast<T>(masked_ ^ mask_); }
    void SetValue(T value) {
        mask_ = nextNumberMask();
        masked_ = std::bit_cast<uint32_t>(value) ^ mask_;
    }

    SafeNumber& operator+=(T number) { return *this = GetValue() + number; }
    SafeNumber& operator-=(T number) { return *this = GetValue() - number; }

    bool Equals(SafeNumber other) const {
        if constexpr (std::is_floating_point_v<T>) return nearlyEqual(GetValue(), other.GetValue());
        return GetValue() == other.GetValue();
    }
    int32_t GetHashCode() const {
        if constexpr (std::is_floating_point_v<T>) return hashOfFloat(GetValue());
        return std::bit_cast<int32_t>(GetValue());
    }

private:
    uint32_t mask_ = 0;
    uint32_t masked_ = 0;
};

using SafeInt = SafeNumber<int32_t>;
using SafeFloat = SafeNumber<float>;

}  // namespace MatchThree
