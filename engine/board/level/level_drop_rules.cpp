/*
 * Walks a fixed table of three element kinds and, for each, reads a drop rule from the level's
 * root under the key layout that the data version calls for. A kind whose keys are absent yields
 * no rule, so the result holds at most three, in table order. Both readers fill the same record,
 * and a rule that is returned has at least one pair of level and weight.
 */
#include "engine/board/level/level_drop_rules.h"

#include <algorithm>
#include <limits>

namespace MatchThree {
namespace {

struct RuleKeys {
    MyElement kind;
    // Up to version 2: a minimum for each level from 1, which is also that level's weight.
    std::vector<std::string> oldMinimums;
    // From version 3: what "MinCount", "MinGap", "MaxGap" and "Pro_1", "Pro_2", ... follow.
    std::string prefix;
    // With 0, no weight is looked up, so the rule falls back to level 1.
    int weightedLevels;
};

const RuleKeys kRules[] = {
    {Ele_Liquorice, {"PO_MinNum"}, "liq", 0},
    {Ele_Waltnut, {"walnutMinNum_1", "walnutMinNum_2", "walnutMinNum_3"}, "wal", 3},
    {Ele_IceBox, {"iceBoxMinNum_1", "iceBoxMinNum_2"}, "iBox", 2},
};

std::optional<ElementDropControlData> readOldRule(const LevelValue& root, const RuleKeys& keys) {
    ElementDropControlData rule{keys.kind};
    int64_t minimum = 0;
    for (int level = 1; level <= std::ssize(keys.oldMinimums); ++level) {
        const std::optional<LevelValue> value = root.find(keys.oldMinimums[level - 1]);
        if (!value) continue;
        // Summed in 64 bits and clamped at the end, as the int values together may overflow.
        // Walnut minimums of 3 and 5 under the first two keys give a minimum of 8 and the pairs
        // (1, 3) and (2, 5).
        minimum += value->number();
        rule.levelProbability.emplace_back(level, value->number());
    }
    if (rule.levelProbability.empty()) return std::nullopt;
    using Limits = std::numeric_limits<int>;
    rule.minNumOnChessboard = static_cast<int>(std::clamp<int64_t>(minimum, Limits::min(), Limits::max()));
    return rule;
}

std::optional<ElementDropControlData> readRule(const LevelValue& root, const RuleKeys& keys) {
    const std::optional<LevelValue> minimum = root.find(keys.prefix + "MinCount");
    if (!minimum) return std::nullopt;
    ElementDropControlData rule{keys.kind, minimum->number(), root.numberOr(keys.prefix + "MinGap", 0),
                                root.numberOr(keys.prefix + "MaxGap", 0)};
    for (int level = 1; level <= keys.weightedLevels; ++level) {
        const int weight = root.numberOr(keys.prefix + "Pro_" + std::to_string(level), 0);
        // A level without a positive weight is left out, but the others keep their numbers:
        // weights 0 and 30 give only (2, 30).
        if (weight > 0) rule.levelProbability.emplace_back(level, weight);
    }
    // Without a weight it is always level 1, and a single weight costs no draw.
    if (rule.levelProbability.empty()) rule.levelProbability.emplace_back(1, 100);
    return rule;
}

}  // namespace

std::vector<ElementDropControlData> readDropRules(const LevelValue& root, int dataVersion) {
    std::vector<ElementDropControlData> rules;
    for (const RuleKeys& keys : kRules) {
        if (auto rule = dataVersion <= 2 ? readOldRule(root, keys) : readRule(root, keys)) rules.push_back(*rule);
    }
    return rules;
}

}  // namespace MatchThree
