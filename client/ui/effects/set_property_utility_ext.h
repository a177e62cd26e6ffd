// Assignments that answer whether they changed anything.
#pragma once

#include <memory>

#include "platform/base/math.h"

// Each setter compares with == first, and assigns and answers true only when the values differ.
class SetPropertyUtilityExt {
public:
    template <class T>
    static bool SetStruct(T& currentValue, const T& newValue) {
        if (currentValue == newValue) return false;
        currentValue = newValue;
        return true;
    }

    static bool SetColor(tf::Color& currentValue, const tf::Color& newValue) {
        return SetStruct(currentValue, newValue);
    }

    // Shared pointers compare by address, so another object with equal contents still counts as a
    // change.
    template <class T>
    static bool SetClass(std::shared_ptr<T>& currentValue, const std::shared_ptr<T>& newValue) {
        return SetStruct(currentValue, newValue);
    }
};
