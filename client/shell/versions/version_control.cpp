/*
 * Compares versions, ignoring case, by the first part in which they differ.
 */
#include "client/shell/versions/version_control.h"

#include <algorithm>

#include "platform/base/text.h"

int VersionControl::CompareVersion(std::string_view first, std::string_view second) {
    const std::vector<std::string> a = tf::Split(tf::ToLower(first), '.');
    const std::vector<std::string> b = tf::Split(tf::ToLower(second), '.');
    const auto [partA, partB] = std::ranges::mismatch(a, b);
    // One version begins the other, or both are equal: "1.0.0" against "1.0" gives 3 - 2 = 1.
    if (partA == a.end() || partB == b.end()) return static_cast<int>(std::ssize(a) - std::ssize(b));
    if (partA->size() != partB->size()) return static_cast<int>(std::ssize(*partA) - std::ssize(*partB));
    return partA->compare(*partB);
}
