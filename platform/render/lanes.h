// Four floats that arithmetic takes at once, for the few loops that every sprite of a frame goes through.
#pragma once

#include <cstring>

namespace tf {

// Each lane works as a float alone would, so results are the same to the bit as those of plain arithmetic.
using Lanes = float __attribute__((vector_size(16)));

// The four floats of a column, a colour or a quaternion.
template <class Four>
Lanes LanesOf(const Four& four) {
    static_assert(sizeof(Four) == sizeof(Lanes));
    Lanes lanes;
    std::memcpy(&lanes, &four, sizeof lanes);
    return lanes;
}

}  // namespace tf
