// Orders dotted versions, such as those of the application and of content packs.
#pragma once

#include <string_view>

class VersionControl {
public:
    // Negative when `first` is older, positive when it is newer. Parts are compared by length and then as text, so
    // "10" is newer than "9" and "01" than "1"; and "1.0.0" is newer than "1.0".
    static int CompareVersion(std::string_view first, std::string_view second);
};
