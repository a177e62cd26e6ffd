// The error of a level that cannot be used.
#pragma once

#include <stdexcept>

namespace MatchThree {

// The message says what is wrong and where: the key, the place in it, or the cell.
class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace MatchThree
