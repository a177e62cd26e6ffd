#include <algorithm>
#include <functional>
#include <vector>

#include "engine/board/enums/enum_names.h"
#include "engine/board/support/ordered_map.h"
#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;

TEST(Points, AreEqualWithinATolerance) {
    EXPECT_EQ(MatchVec2(0.0f, 0.0f), MatchVec2(0.000009f, 0.0f));
    EXPECT_NE(MatchVec2(0.0f, 0.0f), MatchVec2(0.0f, 0.00001f));
    EXPECT_EQ(MatchVec2(-0.0f, 0.0f).GetHashCode(), 0);
    EXPECT_EQ(MatchVec2(1.0f, 1.0f).distance({4.0f, 5.0f}), 5.0f);
}

// Large maps look keys up through an index, or by halving while their keys came in rising order, as the pieces'
// ids do; either must follow every erase and sort, and a key that breaks the order.
TEST(OrderedMaps, KeepInsertionOrderAndFindEveryKeyAtAnySize) {
    const auto scrambled = [](int i) { return (i * 37) % 101; };
    const auto rising = [](int i) { return 3 * i + 1; };
    const auto fallingAtLast = [](int i) { return i < 90 ? 3 * i + 1 : 1000 - i; };
    for (const auto& keyOf : std::vector<std::function<int(int)>>{scrambled, rising, fallingAtLast}) {
        OrderedMap<int, int> map;
        std::vector<int> keys;
        for (int i = 0; i < 100; ++i) {
            const int key = keyOf(i);
            map[key] = i;
            keys.push_back(key);
        }
        for (const int erased : {keys[50], keys[0], keys[99]}) {
            map.erase(erased);
            std::erase(keys, erased);
            EXPECT_FALSE(map.contains(erased));
        }
        while (keys.size() > 20) {
            std::vector<int> order;
            for (const auto& [key, value] : map) order.push_back(key);
            ASSERT_EQ(order, keys);
            for (size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(*map.find(keys[i]), *map.find(order[i]));
            ASSERT_TRUE(std::ranges::all_of(keys, [&](int key) { return map.contains(key); }));
            map.erase(keys[keys.size() / 2]);
            keys.erase(keys.begin() + static_cast<ptrdiff_t>(keys.size() / 2));
        }
        for (int key = 2000; key < 2060; ++key) map[key] = key;
        map[-5] = -5;
        map.sortByKey();
        EXPECT_TRUE(std::ranges::is_sorted(map, {}, &OrderedMap<int, int>::Entry::first));
        EXPECT_EQ(map.valueOr(2059), 2059);
        EXPECT_EQ(map.valueOr(-5), -5);
        EXPECT_EQ(map.size(), keys.size() + 61);
    }
}

TEST(SafeNumbers, CountLikePlainOnesButAreNotStoredAsThemselves) {
    SafeInt score = 5;
    score += 3;
    EXPECT_EQ(score.Value(), 8);
    EXPECT_TRUE(score.Equals(8));
    const auto words = std::bit_cast<std::array<int32_t, 2>>(score);
    EXPECT_THAT(words, testing::Each(testing::Ne(8)));
    EXPECT_TRUE(SafeFloat(1.5f).Equals(1.500001f));
}

TEST(EnumNames, ListEveryEnumeratorWithItsNumber) {
    EXPECT_EQ(enumerators<MyElement>().size(), 60u);
    EXPECT_EQ(enumerators<MsgDispatchType>().size(), 91u);
    EXPECT_EQ(enumerators<MyElement>().front().name, "Ele_None");
    EXPECT_EQ(enumerators<MyElement>().front().value, -9999);
    EXPECT_EQ(enumName(MyElement{-3}), "Ele_Marshmallow_Net");
    EXPECT_EQ(enumName(SkillTypeEnum{104}), "SkillType_Create_FishEffect");
    EXPECT_EQ(enumName(SkillTypeEnum{15}), "");
}

}  // namespace
}  // namespace MatchThree
