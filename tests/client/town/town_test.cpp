/*
 * Plays the sample's town, tower, machine and puzzle screens with clicks, drags and Lua calls,
 * then checks positions, animations and the callbacks the screens make. `Open` starts the client
 * and a Lua screen whose callbacks write to `heard`; `Frames` and `Pass` move time on, and `Heard`
 * joins the notes into one string, so both order and repeats show. Some tests build single nodes
 * with `Make` instead, to reach states that the screens do not produce. `TearDown` fails a test
 * that leaves a logged problem behind.
 */
#include <gmock/gmock.h>

#include "client/town/map/main_town.h"
#include "client/town/map/totem.h"
#include "client/town/puzzle/puzzle_game.h"
#include "client/town/tower/scroll_script.h"
#include "platform/assets/archive.h"
#include "platform/physics/collider_ray_caster.h"
#include "tests/client/fixtures/client_test.h"

namespace {

// Opens one of the sample's screens. Its callbacks note their calls in the Lua table `heard`.
class TownScreens : public testing_support::ClientTest {
protected:
    // A test that provokes a problem on purpose has to check it and then clear `log.problems`
    // itself.
    void TearDown() override { EXPECT_EQ(log.problems, std::vector<std::string>()); }

    void Open(const std::string& module, const std::string& more = "") {
        StartBare();
        // `note` makes a callback that appends its name and, unless nil, its value: `onCoins` with
        // 5 gives "coins5". The text in `more` lands inside the table passed to `screen.open`, so
        // it must consist of valid Lua fields.
        ASSERT_TRUE(RunLua(R"(
            heard = {}
            function note(what) return function(value) heard[#heard + 1] = what .. (value == nil and "" or tostring(value)) end end
            screen = require "lua/town/)" +
                           module + R"("
            screen.open { onLevels = note "levels", onTower = note "tower", onMachine = note "machine", onPuzzle = note "puzzle",
                          onBack = note "back", onPlay = note "play", onResult = note "won=", onCoins = note "coins", )" +
                           more + "}"));
        Frames(30);
    }
    // Leaves the MainTown component in the Lua global `town`, which the scripts of the town tests
    // use.
    void OpenTown() {
        Open("town_screen");
        ASSERT_TRUE(RunLua("town = Node.Find('Town(Clone)'):GetComponent('MainTown')"));
    }
    // Whatever was in motion must end quietly.
    void Close() {
        ASSERT_TRUE(RunLua("screen.close()"));
        // Three more seconds give a leftover animation or timer the chance to call back or log,
        // which the checks afterwards would show.
        Pass(3.0f);
    }

    static std::string Heard() { return Eval("table.concat(heard, ' ')"); }
    static MainTown& Town() { return *NodeAt("Town(Clone)").Get<MainTown>(); }
    // Valid for the camera's present position and zoom, so a point has to be worked out after the
    // last movement of the view.
    static tf::Vec2 OnScreen(tf::Vec3 world) { return NodeAt("camera").Get<tf::Camera>()->WorldToScreenPoint(world); }
    static float CameraY() { return NodeAt("camera").Position().y; }
    static size_t NodeCount() { return NodeAt("TowerMap(Clone)").NodesInTree().size(); }
};

TEST_F(TownScreens, BuildingsLeadToTheOtherScreensButADragIsNotAClick) {
    OpenTown();
    Shoot("town");
    for (const int id : {1, 2, 3, 5}) Click(Town().GetBuildingScreenPosition(id));
    EXPECT_EQ(Heard(), "levels tower machine puzzle");

    const tf::Vec2 manor = Town().GetBuildingScreenPosition(1);
    // The press starts on a building that opened a screen a moment ago, but the pointer travels 90
    // pixels. The view follows it, the camera sinks, and no new callback may be noted.
    Drag(manor, manor + tf::Vec2(0, 90));
    EXPECT_LT(CameraY(), -0.5f);
    EXPECT_EQ(Heard(), "levels tower machine puzzle");
}

TEST_F(TownScreens, TheViewPansAndZoomsWithinTheGround) {
    OpenTown();
    const CameraController& camera = *Town().cameraController;
    // Each drag towards the lower left moves the view to the upper right; four together ask for
    // more than the ground has.
    for (int round = 0; round < 4; ++round) Drag({900, 900}, {300, 400}, 30);
    Pass(2.0f);
    const tf::Vec2 corner = camera.ViewBounds().Max();
    // The corner must come within half a unit of (9, 14), and may pass it by no more than a
    // thousandth for rounding.
    EXPECT_TRUE(corner.x > 8.5f && corner.x <= 9.001f && corner.y > 13.5f && corner.y <= 14.001f);

    ASSERT_TRUE(RunLua("town:MoveToPosition(0, 0, 0, note 'moved', Ease.Linear)"));
    // Each notch gets a frame of its own. The two together zoom out by 1.6, from the default size
    // of 10.5 to 12.1.
    for (int notch = 0; notch < 2; ++notch) {
        Frames(1);
        tf::Input::PostWheel(-1.0f);
    }
    Frames(1);
    EXPECT_NEAR(camera.GetCurrentOrthographicSize(), 12.1f, 0.01f);
    ASSERT_TRUE(RunLua("town:RestoreToDefaultView(0.3, note 'restored')"));
    Pass(0.5f);
    EXPECT_NEAR(camera.GetCurrentOrthographicSize(), 10.5f, 0.01f);
    EXPECT_EQ(Heard(), "moved restored");

    // The target lies far to the left of the ground, so the view stops with its left edge at -9,
    // the mirror of the limit on the right.
    ASSERT_TRUE(RunLua("town:MoveToPosition(-99, 0, 200, nil, Ease.Linear)"));
    Pass(1.0f);
    EXPECT_NEAR(camera.ViewBounds().x, -9.0f, 0.001f);
}

TEST_F(TownScreens, TapsRaiseABuildingTransformTheTotemAndOpenPrizes) {
    OpenTown();
    // Three taps for each of the two buildings, in turn, with time for each change to play before
    // the next tap.
    for (const int id : {4, 6, 4, 6, 4, 6}) {
        Click(Town().GetBuildingScreenPosition(id));
        Pass(2.0f);
    }
    EXPECT_EQ(Town().FindBuildingById(4)->MeshSkeleton()->CurrentAnimation(), "level_4");
    EXPECT_EQ(Town().FindBuildingById(6)->Level, 4);
    // The totem's picture does not follow its level one for one: at level 4 it still shows
    // "level_2", while building 4 reaches "level_4" after as many taps.
    EXPECT_EQ(Town().FindBuildingById(6)->MeshSkeleton()->CurrentAnimation(), "level_2");
    Shoot("town_grown");

    for (const int id : {4, 5}) Click(OnScreen(Town().GetMapItem(id)->GetItemPosition()));
    // A tapped prize does not vanish at once, so its removal is awaited.
    EXPECT_TRUE(AwaitLua("not town:GetMapItem(4) and not town:GetMapItem(5)", 2.0f));
    EXPECT_EQ(Heard(), "coins5 coins25");
    // With 8 as the second argument no item is made and the script gets nil; the other calls here
    // pass values such as 2, 4 and 7.
    EXPECT_EQ(Eval("town:PlaceMapItemAt(20, 8, 0, 0)"), "nil");
}

TEST_F(TownScreens, AWalkStartedByACompletionArrivesAndTheTownCanGoInMidAnimation) {
    OpenTown();
    // The first walk starts and ends at the same point, so it completes without covering any
    // distance, and its completion starts the second from inside the callback. Finishing the first
    // must not wipe out the second. From (0, 0) to (3, 4) is 5 units, one second at speed 5, which
    // fits in the 1.2 seconds below.
    ASSERT_TRUE(RunLua(R"(
        walker = Node.Find("walker"):GetComponent("PathActor")
        walker:WalkByPoints(1, 1, 1, 1, 5, function() walker:WalkByPoints(0, 0, 3, 4, 5, note "arrived") end))"));
    Pass(1.2f);
    EXPECT_EQ(Heard(), "arrived");
    EXPECT_NEAR(NodeAt("walker").Position().y, 4.0f, 0.001f);

    // Starts upgrades, effects, item animations, a zoom, a shake and a walk at once, most of them
    // with the callback `late`. An item is also removed directly after it was told to load.
    ASSERT_TRUE(RunLua(R"(
        local late, totem = note "late", town:FindBuildingById(6)
        totem:Upgrade(true, late)
        totem:PlayTotemCollectFx(0.5)
        totem:ShowTip(town.cameraController.townCamera, "tip")
        town:FindBuildingById(1):Upgrade(true, late)
        town:GetMapItem(1):PlayAnimation("appear", late)
        town:GetMapItem(7):PlayAnimation("disappear", late)
        town:ZoomInFocusOnBuilding(1, 1, late)
        town:Shake(late)
        walker:WalkByPath(0, 5, late)
        town:PlaceMapItemAt(30, 4, 0, 0):LoadRes("", false)
        town:RemoveMapItem(30))"));
    // Long enough for the animations to be under way, too short for them to end; after `Close`
    // none may call `late`.
    Frames(3);
    Close();
    EXPECT_EQ(Heard(), "arrived");
}

TEST_F(TownScreens, MapItemsKeepTheirHitAreaWhenMovedAndCompleteEachRequestOnce) {
    OpenTown();
    const tf::Vec3 before = Town().GetMapItem(3)->GetBoxTopCenterPosition();
    // Id 3 exists already, so this moves the item. It goes up 10 units to 3.4, and the top of its
    // box has to rise by the same amount.
    ASSERT_TRUE(RunLua("town:PlaceMapItemAt(3, 2, -7.2, 3.4)"));
    EXPECT_NEAR(Town().GetMapItem(3)->GetBoxTopCenterPosition().y, before.y + 10.0f, 0.001f);

    // Item 30 gets a second request while the first is playing: the first completes at once as
    // "replaced", and the second completes when its animation is over. Item 31 has loaded no
    // picture, so its request completes immediately.
    ASSERT_TRUE(RunLua(R"(
        local item = town:PlaceMapItemAt(30, 7, 0, 0)
        item:LoadRes("map_box", false)
        item:PlayAnimation("open", note "replaced")
        item:PlayAnimation("over", note "ended")
        town:PlaceMapItemAt(31, 7, 0, 0):PlayAnimation("open", note "unloaded"))"));
    EXPECT_EQ(Heard(), "replaced unloaded");
    Pass(2.0f);
    EXPECT_EQ(Heard(), "replaced unloaded ended");
    // One problem is expected and must carry this text; it is cleared so that `TearDown` finds an
    // empty list.
    ASSERT_EQ(log.problems.size(), 1u);
    EXPECT_NE(log.problems.front().find("map skeleton animation ex: "), std::string::npos);
    log.problems.clear();
}

TEST_F(TownScreens, AReferenceThatTheSceneLeftOutIsAnErrorThatNamesTheNode) {
    StartBare();
    // The list of signs gets one entry that refers to nothing. Index 0 is therefore within range,
    // and the error has to come from the empty reference.
    Make(R"({"name": "totem", "components": {"Totem": {}}, "children": [{"name": "mesh"}]})")
        .Get<Totem>()
        ->signs.emplace_back();
    Make(R"({"name": "walker", "components": {"PathActor": {}}})");
    // The town has its controller, but the controller has no camera, so the camera errors name the
    // "eye" node even when the call goes through the town.
    Make(R"({"name": "town", "components": {"MainTown": {}}})").Get<MainTown>()->cameraController =
        Make(R"({"name": "eye", "components": {"CameraController": {}}})").Get<CameraController>();
    // `failure` returns the error message, or "done" if the call succeeds, so a call that wrongly
    // passes shows up in the comparison.
    ASSERT_TRUE(RunLua(R"(
        totem = Node.Find('totem(Clone)'):GetComponent('Totem')
        walker = Node.Find('walker(Clone)'):GetComponent('PathActor')
        town = Node.Find('town(Clone)'):GetComponent('MainTown')
        function failure(call) local ok, message = pcall(call) return ok and 'done' or message end)"));
    const std::pair<const char*, const char*> cases[] = {
        {"totem:PlayLevelAnimation(false, true)", "totem(Clone) has no sign 0"},
        {"totem:Upgrade(false, nil)", "totem(Clone) has no sign 0"},
        {"walker:WalkByPoints(0, 0, 1, 1, 5, nil)", "walker(Clone) has no path selector"},
        {"walker:WalkByPath(0, 5, nil)", "walker(Clone) has no path selector"},
        {"walker:GetPathEndPoint(0)", "walker(Clone) has no path selector"},
        {"town:PlaceMapItemAt(1, 0, 0, 0)", "town(Clone) has no map items root"},
        {"town.cameraController:GetCurrentOrthographicSize()", "eye(Clone) has no camera"},
        {"town.cameraController:Zoom(1, Vec2(0, 0))", "eye(Clone) has no camera"},
        {"town:Zoom(true, 1, Vec3(0, 0), nil)", "eye(Clone) has no camera"},
    };
    for (const auto& [call, expected] : cases) {
        EXPECT_THAT(Eval(std::string("failure(function() ") + call + " end)"), testing::HasSubstr(expected)) << call;
    }
    // The refused `Upgrade` must not have raised the level before it failed.
    EXPECT_EQ(Eval("totem.Level"), "0");

    // Where the cloud would stand, the tower's place serves, as for a slot that does not exist.
    auto& tower = *Make(R"({"components": {"Tower": {}}})").Get<InfinityLevel::Tower>();
    tower.node().SetPosition({1.0f, 2.0f, 0.0f});
    tower.cloudSlots.emplace_back();
    EXPECT_EQ(tower.GetCloudSlotPos(0), tf::Vec3(1.0f, 2.0f, 0.0f));
    // The incomplete components also have to get through ordinary frames without logging a
    // problem.
    Frames(2);
}

TEST_F(TownScreens, TheTowerScrollsThroughAllLevelsWithTheSameNodesAndStopsAtTheTop) {
    Open("tower_screen", "level = 3");
    Shoot("tower");
    const size_t nodes = NodeCount();
    // Flicks until the cap at the top comes into view; the limit of 400 ends the loop if it never
    // does.
    for (int flick = 0; flick < 400 && !NodeAt("cap").IsActive(); ++flick) Drag({60, 1700}, {60, 100}, 4);
    // Five more flicks push against the end, where the camera has to stay put.
    for (int flick = 0; flick < 5; ++flick) Drag({60, 1700}, {60, 100}, 4);
    Pass(2.0f);
    Shoot("tower_top");
    // 200 towers of 12 units, 6 of cloud, less half the view.
    EXPECT_NEAR(CameraY(), 2400.0f + 6.0f - 9.6f, 0.5f);
    // Equal counts after 200 towers show that nodes are reused on the way up and not added.
    EXPECT_EQ(NodeCount(), nodes);

    for (int flick = 0; flick < 3; ++flick) Drag({60, 100}, {60, 1700}, 4);
    EXPECT_FALSE(NodeAt("cap").IsActive());
    Close();
}

TEST_F(TownScreens, TheTowerJumpsToALevelThatCanBeTapped) {
    Open("tower_screen", "level = 503");
    // A level is 2.4 units high, so a tower of 12 units holds five, and level 503 lies at 1207.2.
    EXPECT_NEAR(CameraY(), 503 * 2.4f, 0.01f);
    // Which tower node carries level 503 depends on how they were recycled, so each is asked;
    // those without that level return null.
    for (const auto* tower : NodeAt("TowerMap(Clone)").GetAllInChildren<InfinityLevel::Tower>()) {
        if (const auto* entry = tower->GetLevelEntry(503)) Click(OnScreen(entry->node().Position()));
    }
    EXPECT_EQ(Heard(), "play503");

    ASSERT_TRUE(RunLua("Node.Find('TowerMap(Clone)'):GetComponent('ScrollScript'):SetScrollPositionToLevel(600)"));
    // Checked without a frame in between: the jump moves the camera within the call.
    EXPECT_NEAR(CameraY(), 600 * 2.4f, 0.01f);
}

// The strips of the background and the middle ground are recycled in a jump; none that is still in view may go.
TEST_F(TownScreens, AfterEachJumpEveryLayerCoversItsView) {
    Open("tower_screen", "level = 3");
    const auto& tower = *NodeAt("TowerMap(Clone)").Get<InfinityLevel::ScrollScript>();
    auto& config = *NodeAt("TowerMap(Clone)").Get<InfinityLevel::InfinityLevelConfig>();
    const auto jump = [](int level) {
        return RunLua("Node.Find('TowerMap(Clone)'):GetComponent('ScrollScript'):SetScrollPositionToLevel(" +
                      std::to_string(level) + ")");
    };
    // A jump to the first level above the towers moves the slow layers so little that their lowest strips stay in view.
    const auto justAbove = [&] {
        // Taken anew before each short jump, since the jump before it has moved the towers to
        // other levels.
        const InfinityLevel::Tower& highest = *config.ForegroudScrollingWidgets.back()->GetTower();
        return static_cast<int>(highest.MaxLevelId()) + 1;
    };
    for (const int far : {30, 70, 250, 600, 2000}) {
        // One long jump, then two short ones from wherever the long one left the strips.
        for (int step = 0; step < 3; ++step) {
            const int level = step == 0 ? far : justAbove();
            ASSERT_TRUE(jump(level));
            Frames(1);
            for (const InfinityLevel::RenderCamera* camera : tower.renderCameras) {
                // Starting from the infinities makes a layer without strips fail both checks
                // instead of passing unnoticed.
                float low = INFINITY, high = -INFINITY;
                for (const InfinityLevel::ScrollingWidget* strip : config.WidgetsOf(camera->layerType)) {
                    // `Y` is the middle of a strip, so half the height goes to either side;
                    // together the strips must reach at least from the lower to the upper edge of
                    // the view.
                    low = std::min(low, strip->Y() - strip->Height() * 0.5f);
                    high = std::max(high, strip->Y() + strip->Height() * 0.5f);
                }
                EXPECT_LE(low, camera->ViewSizeMinY()) << "level " << level << ", layer " << int(camera->layerType);
                EXPECT_GE(high, camera->ViewSizeMaxY()) << "level " << level << ", layer " << int(camera->layerType);
            }
        }
    }
    Close();
}

TEST_F(TownScreens, OnlyTheNextMachinePartCanBeAssembled) {
    // This `onAssemble` notes the new count and the price, and returns true to accept the
    // purchase. With one part assembled, the next is cell_1, counting from 0, and buying it makes
    // the count 2.
    Open("machine_screen",
         "assembled = 1, onAssemble = function(count, price) note(count .. ' for ')(price) return true end");
    Shoot("machine");
    EXPECT_FALSE(NodeAt("cell_2/assemble").IsActive());
    Click("cell_1/assemble");
    EXPECT_EQ(Heard(), "2 for 40");
    EXPECT_TRUE(NodeAt("cell_1/complete").IsActive());
    // The following part becomes available only through the completion of the one before it.
    EXPECT_TRUE(NodeAt("cell_2/assemble").IsActive());
    Close();
}

TEST_F(TownScreens, ThePuzzleIsLostThenWonBySwipesAndReportsEachOnce) {
    Open("puzzle_screen");
    Shoot("puzzle");
    // Finds the node's place on the screen at the moment of the swipe, so it also works after a
    // retry has rebuilt the puzzle.
    const auto swipe = [this](const char* path, tf::Vec2 by) {
        const tf::Vec2 from = OnScreen(NodeAt(path).Position());
        Drag(from, from + by, 10);
    };
    // A swipe the wrong way must leave the gate shut: a second later the rabbit is still at its
    // place.
    swipe("gate", {0, -200});
    Pass(1.0f);
    EXPECT_NEAR(NodeAt("rabbit").Position().x, -3.8f, 0.05f);
    // Opening the gate with the plank still in place loses the round.
    swipe("gate", {0, 200});
    Pass(7.0f);
    EXPECT_EQ(Heard(), "won=false");

    Click("retry");
    Frames(2);
    // Now the plank goes first and the gate second; the same gate swipe wins, so the order of the
    // moves decides.
    swipe("plank", {-200, 0});
    swipe("gate", {0, 200});
    Pass(7.0f);
    EXPECT_EQ(Heard(), "won=false won=true");

    Click("retry");
    Frames(2);
    // The third round is closed while it is running, and must not report a result afterwards.
    swipe("gate", {0, 200});
    Close();
    EXPECT_EQ(Heard(), "won=false won=true");
}

TEST_F(TownScreens, PuzzlesLeaveABorrowedRayCasterAsTheyFoundIt) {
    StartBare();
    // The mask of 7 is the state the puzzles find and have to give back at the end.
    const auto& caster = *Make(R"({"components": {"Camera": {"isMain": true}, "ColliderRayCaster": {"eventMask": 7}}})")
                              .Get<tf::ColliderRayCaster>();
    const auto start = []() -> auto& {
        return *Make(R"({"components": {"PullMain": {"isStartOnAwake": true}}})").Get<Puzzle::PuzzleMainEntry>();
    };
    auto& first = start();
    first.GameOver(false);
    // A finished round switches the ray caster off until its puzzle goes or another takes over.
    EXPECT_FALSE(caster.Enabled());

    // No frame passes before the second puzzle starts, so the end of one and the start of the
    // other overlap. The first must not undo what the second has set, and the second must not take
    // a borrowed state for the original.
    first.node().Destroy();
    auto& second = start();
    Frames(1);
    EXPECT_TRUE(caster.Enabled());
    // While a puzzle runs, the mask is 3; the 7 has to be remembered across both puzzles.
    EXPECT_EQ(caster.eventMask, 3u);

    second.GameOver(true);
    second.node().Destroy();
    Frames(1);
    EXPECT_TRUE(caster.Enabled());
    EXPECT_EQ(caster.eventMask, 7u);
}

// A skeleton whose bundle does not open, whose template does not read, or that no bundle holds, leaves its item without
// a picture. Each request to play still completes, so that no script waits for good, and the request that a completion
// makes waits for the next frame, so that the butterfly of the town, which flutters on from each completion, does not
// recurse without end.
TEST_F(TownScreens, ASkeletonThatDoesNotLoadCompletesEachRequestAFrameApartWhenTheyChain) {
    // The first damage replaces the whole bundle with text that is no archive. The second keeps a
    // readable archive with the same paths, but each entry holds a lone brace that does not parse.
    const std::function<std::string(const std::filesystem::path&)> damages[] = {
        [](const auto&) { return std::string("junk"); },
        [](const auto& bundle) {
            const tf::Archive shipped(bundle);
            std::vector<tf::ArchiveEntry> entries;
            for (const std::string& path : shipped.Paths()) entries.push_back({path, "{"});
            return tf::MakeArchive(entries);
        },
    };
    // Keeps each copy until the test ends, because the restarted client reads its content from
    // there.
    std::vector<std::unique_ptr<testing_support::TempFolder>> copies;
    for (const auto& damage : damages) {
        const auto& copy = *copies.emplace_back(std::make_unique<testing_support::TempFolder>());
        std::filesystem::copy(PackedContent(), copy.Path(), std::filesystem::copy_options::recursive);
        const std::filesystem::path bundle = copy / "bundles/map_butterfly.bundle";
        // `damage` reads the bundle and returns before the file is overwritten, as an argument is
        // evaluated before the call.
        testing_support::WriteFile(bundle, damage(bundle));
        Restart(copy.Path());
        OpenTown();
        ASSERT_TRUE(RunLua(R"(
            flutters = 0
            local damaged = town:PlaceMapItemAt(42, 7, 0, 0)
            damaged:LoadRes("map_butterfly", false)
            damaged:PlayAnimation("open", note "damaged")
            local butterfly = town:PlaceMapItemAt(40, 7, 0, 0)
            butterfly:LoadRes("map_butterfly", false)
            local function again()
                flutters = flutters + 1
                butterfly:PlayAnimation("flutter", again)
            end
            butterfly:PlayAnimation("flutter", again)
            local unknown = town:PlaceMapItemAt(41, 7, 0, 0)
            unknown:LoadRes("no_such_skeleton", false)
            unknown:PlayAnimation("open", note "unknown"))"));
        // A name that no bundle holds is settled within the script itself, whereas the damaged
        // bundle is still pending here and completes during the frames below.
        EXPECT_EQ(Heard(), "unknown");
        Frames(30);
        EXPECT_EQ(Heard(), "unknown damaged");
        const int flutters = std::stoi(Eval("flutters"));
        // The chain has to go on in most of the 30 frames, yet average no more than two
        // completions a frame.
        EXPECT_GT(flutters, 20);
        EXPECT_LE(flutters, 2 * 30);
        // Once for each item: the town's own butterfly, and the three above.
        const auto skeletonless = std::ranges::count_if(log.problems, [](const std::string& line) {
            return line.find("no skeleton is loaded") != std::string::npos;
        });
        // The butterfly asks dozens of times but is reported once, so the count stays at four.
        EXPECT_EQ(skeletonless, 4);
        EXPECT_THAT(log.problems, testing::Not(testing::Contains(testing::HasSubstr("script"))));
        log.problems.clear();
        Close();
        // Emptied again after closing, so that the next damage is counted from zero and `TearDown`
        // finds nothing.
        log.problems.clear();
    }
}

}  // namespace
