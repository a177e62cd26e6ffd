/*
 * Opens boards through the battle fixture and checks the pools behind them: what a level copies in
 * advance, which effects can be spawned, and that a reused node keeps nothing of its last use. The
 * counting tests look at the children of SpawnPool_Battle by name, while the others spawn and
 * despawn through Pools() themselves. Two of those need the pool to hand back the very node just
 * despawned, so they assert its address before they judge its state.
 */
#include "client/battle/pools/battle_pool_manager.h"

#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/nodes.h"
#include "platform/assets/archive.h"
#include "platform/motion/skeleton/skeleton_views.h"
#include "tests/client/battle/boards.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;

class BattlePools : public BattleTest {
protected:
    // A copy waits while it is inactive. Names are matched by their beginning, so an asset whose
    // name extends another's is counted with it.
    static long Waiting(const std::string& asset) {
        const auto isCopy = [&](const tf::Node& node) { return node.name.starts_with(asset) && !node.IsActive(); };
        return std::ranges::count_if(NodeAt("SpawnPool_Battle").Children(), isCopy);
    }
    static long Copies(const std::string& asset) {
        const auto isCopy = [&](const tf::Node& node) { return node.name.starts_with(asset); };
        return std::ranges::count_if(NodeAt("SpawnPool_Battle").Children(), isCopy);
    }
};

TEST_F(BattlePools, ALevelPreloadsForItsObstacles) {
    Ready(Level::Random(7, 7)
              .Elements({{0, 0}, {1, 0}, {2, 0}}, Ele_Vine)
              .Elements({{0, 3}, {2, 3}, {4, 3}, {6, 3}}, Ele_Egg, 3));
    EXPECT_EQ(Waiting("eff_element_vine"), 10);
    EXPECT_EQ(Waiting("fx_element_egg_bullet"), 16);
    EXPECT_EQ(Waiting("element_sprite"), 100);
    // The zero matters as much as the counts above: with vines and eggs on the board, this effect
    // is not preloaded.
    EXPECT_EQ(Waiting("eff_element_fengmi"), 0);
}

// Copying a template in the middle of a cascade costs a frame far more than spawning a copy that waits.
TEST_F(BattlePools, ABoardThatGoesAtOnceFindsEveryBurstWaiting) {
    Picture picture(9, ".........");
    // Two colour bombs side by side in columns 3 and 4. Text rows run from the top and board rows
    // from the bottom, but the middle one of nine is 4 either way, so these are the cells swapped
    // below.
    picture[4].replace(3, 2, "@@");
    Start(Level(picture));
    const long lights = Copies("eff_qizi_light");
    const long points = Copies("eff_qizi_point");
    Swap({3, 4}, {4, 4});
    ASSERT_TRUE(ComesToRest());
    EXPECT_EQ(Copies("eff_qizi_light"), lights);
    EXPECT_EQ(Copies("eff_qizi_point"), points);
}

TEST_F(BattlePools, EveryEffectCanBeSpawnedInAnyLevel) {
    Ready(SmallBoard());
    for (int key = 1; key < static_cast<int>(SkeletonType::Count); ++key) {
        // The five keys left out have no template, and a spawn of them must answer null.
        const bool hasTemplate = key != 55 && key != 58 && key != 61 && key != 65 && key != 90;
        EXPECT_EQ(Pools().spwanFrame(static_cast<FrameType>(key)) != nullptr, hasTemplate) << key;
    }
    EXPECT_NE(Pools().spwanFruitDish(), nullptr);

    Battle().gameExit();
    EXPECT_EQ(Pools().spwanPartical(ParticalType::bomb), nullptr);
}

// A skeleton's order comes from its row at each spawn, whatever its last user made of it.
TEST_F(BattlePools, ASkeletonTakesItsRowsOrderAgainAtEachSpawn) {
    Ready(SmallBoard());
    int skeletons = 0;
    for (int key = 1; key < static_cast<int>(SkeletonType::Count); ++key) {
        tf::Node* node = Pools().spawnSkeleton(static_cast<SkeletonType>(key));
        auto* skeleton = node ? node->Get<tf::SkeletonRenderer>() : nullptr;
        if (!skeleton) continue;
        ++skeletons;
        const int order = skeleton->sortingOrder;
        // Spoils the order, so that a spawn which leaves it alone is caught.
        skeleton->sortingOrder = order + 1;
        Pools().despawnNode(node);
        ASSERT_EQ(Pools().spawnSkeleton(static_cast<SkeletonType>(key)), node) << key;
        EXPECT_EQ(skeleton->sortingOrder, order) << key;
    }
    // Without this, a run in which each key was skipped above would pass.
    EXPECT_GT(skeletons, 0);
}

// A template may leave its skeleton's renderer out, and each copy then makes its own: that one takes the row's order.
TEST_F(BattlePools, ASkeletonWhoseCopiesMakeTheirRendererTakesItsRowsOrder) {
    const TempFolder content;
    std::filesystem::copy(PackedContent(), content.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path bundle = content / "bundles/eff_element_egg.bundle";
    std::vector<tf::ArchiveEntry> entries;
    {
        const tf::Archive shipped(bundle);
        for (size_t i = 0; i < shipped.Paths().size(); ++i) {
            nlohmann::json entry = nlohmann::json::parse(shipped.Read(i));
            // The call returns how many keys it removed: 1 shows that the template did have a
            // renderer to lose.
            ASSERT_EQ(entry["components"].erase("SkeletonRenderer"), 1u) << shipped.Paths()[i];
            entries.push_back({shipped.Paths()[i], entry.dump()});
        }
    }
    WriteFile(bundle, tf::MakeArchive(entries));
    Restart(content.Path());
    // The framework ran SetUp before the restart, so it is run again for the game that now reads
    // the altered copy.
    SetUp();
    Ready(Level::Random(7, 7).Elements({{0, 3}}, Ele_Egg, 3));

    tf::Node* egg = Pools().spawnSkeleton(SkeletonType::egg);
    auto* renderer = egg ? egg->Get<tf::SkeletonRenderer>() : nullptr;
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder, BattleOrderInLayer::Egg);
}

TEST_F(BattlePools, ANodeComesBackUprightAndFreeOfItsLastUse) {
    Ready(SmallBoard());
    tf::Node* node = Pools().spawnSpriteElement();
    ShowOnBoard(9001, node, {});
    Turn(node, 90.0f);
    // Meant to be still running when the node is despawned five frames later. The frames after the
    // second spawn give a tween that survived the time to show in the scale.
    BattleTweens().Scale(node, 3.0f, 1.0f);
    Frames(5);
    Pools().despawnNode(node);

    ASSERT_EQ(Pools().spawnSpriteElement(), node);
    Frames(5);
    EXPECT_EQ(NodeOf(9001), nullptr);
    EXPECT_EQ(node->LocalEulerAngles(), tf::Vec3(0.0f));
    EXPECT_EQ(node->LocalScale(), tf::Vec3(1.0f));
}

}  // namespace
