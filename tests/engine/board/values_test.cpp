#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/board/enums/enum_names.h"
#include "engine/board/pool/block_runs.h"
#include "engine/board/support/ordered_map.h"
#include "engine/board/support/spare_vector.h"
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

// Whichever way a map looks its keys up, it answers as a plain list of its entries would, through runs of rising keys,
// keys that break the order, erasures, re-inserted keys, clears and sorts, and sizes on both sides of the index.
template <typename Key>
void CheckAgainstAList(const std::function<Key(int)>& keyOf) {
    OrderedMap<Key, int> map;
    std::vector<std::pair<Key, int>> list;
    const auto at = [&](const Key& key) { return std::ranges::find(list, key, &std::pair<Key, int>::first); };
    std::mt19937 random(17);
    int next = 0;
    for (int step = 0; step < 6000; ++step) {
        const int roll = static_cast<int>(random() % 100);
        // Mostly rising keys, some already there or erased before, the highest so far again, and now and then one
        // far below.
        const int number = roll < 55   ? (next += 1 + static_cast<int>(random() % 3))
                           : roll < 78 ? static_cast<int>(random() % static_cast<unsigned>(next + 1))
                           : roll < 88 ? next
                                       : -static_cast<int>(random() % 50);
        const Key key = keyOf(number);
        // Each round grows the map past the size of the index, drains it below, and clears it.
        const bool draining = step % 700 >= 350;
        if ((draining ? roll % 10 < 7 : roll % 4 == 0) && !list.empty()) {
            const Key gone = list[random() % list.size()].first;
            map.erase(gone);
            list.erase(at(gone));
        } else if (step % 700 == 699) {
            map.clear();
            list.clear();
            next = 0;
        } else if (step % 450 == 449) {
            map.sortByKey();
            std::ranges::sort(list, {}, &std::pair<Key, int>::first);
        } else if (step % 330 == 329) {
            const auto odd = [](const auto& entry) { return entry.second % 2 != 0; };
            map.eraseIf(odd);
            std::erase_if(list, odd);
        } else {
            map[key] += step;
            if (const auto found = at(key); found != list.end()) {
                found->second += step;
            } else {
                list.emplace_back(key, step);
            }
        }
        ASSERT_EQ(map.size(), list.size()) << step;
        ASSERT_TRUE(std::ranges::equal(map, list)) << step;
        for (const int probe : {number, number + 1, number - 1, next}) {
            const auto found = at(keyOf(probe));
            ASSERT_EQ(map.contains(keyOf(probe)), found != list.end()) << step;
            if (found != list.end()) {
                ASSERT_EQ(*map.find(keyOf(probe)), found->second) << step;
            }
        }
    }
}

TEST(OrderedMaps, AnswerAsAPlainListWouldThroughAnyMixOfWrites) {
    enum class Numbered : int16_t {};
    CheckAgainstAList<int>([](int number) { return number; });
    CheckAgainstAList<uint64_t>([](int number) { return static_cast<uint64_t>(number); });
    CheckAgainstAList<Numbered>([](int number) { return static_cast<Numbered>(number); });
    CheckAgainstAList<std::string>([](int number) { return std::to_string(number); });
}

// A value that counts how often a map moves it from one entry to another, which is what closing a gap costs.
struct Counted {
    static inline int64_t moves = 0;
    int value = 0;

    Counted() = default;
    explicit Counted(int value) : value(value) {}
    Counted(const Counted&) = default;
    Counted(Counted&&) = default;
    Counted& operator=(const Counted& other) {
        ++moves;
        value = other.value;
        return *this;
    }
    Counted& operator=(Counted&& other) noexcept {
        ++moves;
        value = other.value;
        return *this;
    }
    bool operator==(const Counted&) const = default;
};

// A rejected opening fill of the largest board takes back 4,096 pieces, hundreds of times. Erasing them one key at a
// time would move the entries behind each about 8 million times in all; at once, each entry that stays moves once.
TEST(OrderedMaps, EraseManyKeysMovingEachRemainingEntryAtMostOnce) {
    const auto rising = [](int i) { return 2 * i + 1; };
    const auto scrambled = [](int i) { return (i * 7919) % 8192; };
    for (const auto& keyOf : std::vector<std::function<int(int)>>{rising, scrambled}) {
        OrderedMap<int, Counted> map;
        for (int i = 0; i < 4096; ++i) map[keyOf(i)] = Counted(i);
        Counted::moves = 0;
        // The first 4,000, so that each of the 96 that stay has to move.
        map.eraseIf([](const auto& entry) { return entry.second.value < 4000; });
        EXPECT_LE(Counted::moves, 96);

        ASSERT_EQ(map.size(), 96u);
        int expected = 4000;
        for (const auto& [key, value] : map) {
            EXPECT_EQ(key, keyOf(expected));
            EXPECT_EQ(map.find(key), &value);
            ++expected;
        }
        EXPECT_FALSE(map.contains(keyOf(0)));
        EXPECT_FALSE(map.contains(keyOf(3999)));
    }
}

// A call that the rules reenter while its list is lent, as a splash that sets off another chain does, must not
// share the outer call's list.
TEST(SpareVectors, LendAnEmptyListThatANestedLendDoesNotShare) {
    SpareVector<int> spare;
    {
        auto outer = spare.lend();
        outer->assign({1, 2, 3});
        {
            auto inner = spare.lend();
            EXPECT_TRUE(inner->empty());
            inner->push_back(9);
        }
        EXPECT_EQ(*outer, (std::vector{1, 2, 3}));
        auto again = spare.lend();
        EXPECT_TRUE(again->empty()) << "what the nested call left is cleared";
    }
    EXPECT_TRUE(spare.lend()->empty());
}

// The pool makes its pieces in runs: a new run moves none that were made, and what a piece holds goes with the pool.
TEST(BlockRunsOfPieces, KeepEachBlockInPlaceAndDestroyEveryOneWithTheRuns) {
    struct Block {
        Block(int value, int& alive) : value(value), alive(alive) { ++alive; }
        ~Block() { --alive; }
        int value;
        int& alive;
    };
    int alive = 0;
    {
        BlockRuns<Block> runs;
        std::vector<Block*> made;
        for (int i = 0; i < 150; ++i) made.push_back(runs.make(i, alive));
        EXPECT_EQ(alive, 150);
        for (int i = 0; i < 150; ++i) EXPECT_EQ(made[i]->value, i);
    }
    EXPECT_EQ(alive, 0);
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
