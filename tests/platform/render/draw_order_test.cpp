#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

#include <gmock/gmock.h>

#include "platform/render/buffer.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"
#include "platform/render/radix_sort.h"
#include "platform/render/render_system.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "tests/platform/render/render_fixture.h"

namespace tf {
namespace {

TEST(Buffer, MovedFromIsEmptyAndTakesItemsAgain) {
    Buffer<int> buffer;
    for (int i = 0; i < 5; ++i) buffer.Push(i);
    Buffer<int> taken = std::move(buffer);
    Buffer<int> assigned;
    assigned.Push(9);
    assigned = std::move(taken);

    // NOLINTBEGIN(bugprone-use-after-move): what a move leaves behind is what this checks
    EXPECT_TRUE(buffer.Empty());
    EXPECT_TRUE(taken.Empty());
    for (Buffer<int>* emptied : {&buffer, &taken}) {
        emptied->Push(7);
        EXPECT_THAT(emptied->Items(), testing::ElementsAre(7));
    }
    // NOLINTEND(bugprone-use-after-move)
    EXPECT_THAT(assigned.Items(), testing::ElementsAre(0, 1, 2, 3, 4));
}

TEST(RadixSort, KeepsTheOrderOfEqualKeysWhateverTheirSpread) {
    struct Item {
        uint64_t key;
        int place;
    };
    std::mt19937_64 random(7);
    // Keys that differ in a few low bits, in bytes far apart, in the top bit, or not at all.
    const std::vector<std::function<uint64_t()>> spreads = {
        [&] { return 1'000 + random() % 5; },
        [&] { return (random() % 3) << 56 | (random() % 2) << 8; },
        [&] { return random() % 4 == 0 ? UINT64_MAX : uint64_t{1} << 63; },
        [&] { return random(); },
        [] { return uint64_t{42}; },
    };
    for (size_t spread = 0; spread < spreads.size(); ++spread) {
        std::vector<Item> items;
        for (int place = 0; place < 3'000; ++place) items.push_back({spreads[spread](), place});
        std::vector<Item> expected = items;
        std::ranges::stable_sort(expected, {}, &Item::key);

        std::vector<Item> spare(items.size());
        const std::span<Item> sorted =
            RadixSort(std::span(items), std::span(spare), [](const Item& item) { return item.key; });
        ASSERT_TRUE(std::ranges::equal(
            sorted, expected, [](const Item& a, const Item& b) { return a.key == b.key && a.place == b.place; }))
            << "spread " << spread;
    }
}

// Sprites whose corners are written in one go come out as Draw gives them one by one: the same vertices, triangles,
// batches and paints, whatever came before, for any paint, more textures than a batch binds, and a shader's code.
TEST(DrawList, SpritesAddedTogetherAreThoseDrawnOneByOne) {
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 6; ++i) textures.push_back(std::make_shared<Texture>(Picture(1, 1)));
    auto tinted = std::make_shared<Material>();
    tinted->color = {0.5f, 1.0f, 0.25f, 0.8f};
    tinted->textureOffset = {0.25f, -0.5f};
    // Another paint of the same ink as none.
    const auto plain = std::make_shared<Material>();
    const auto coded = std::make_shared<Material>(std::make_shared<Shader>("Coded", Blend::Alpha, "vec4 Shade();"));
    const std::vector<Paint> paints = {
        {},
        {textures[0].get(), nullptr, {1, 1, 1, 0.5f}, Blend::Additive},
        {nullptr, tinted.get()},
        {nullptr, plain.get()},
        {textures[1].get(), coded.get()},
    };
    const Rect area{-0.5f, -0.25f, 1.0f, 0.5f};
    const Rect uv{0.125f, 0.5f, 0.25f, 0.125f};
    Mat4 toWorld(1.0f);
    toWorld[0] = {0.7f, 0.7f, 0.0f, 0.0f};
    toWorld[1] = {-1.4f, 1.4f, 0.0f, 0.0f};
    toWorld[3] = {3.0f, -2.0f, 0.5f, 1.0f};

    DrawList oneByOne;
    DrawList together;
    std::mt19937 random(5);
    for (DrawList* list : {&oneByOne, &together}) list->BeginPass(Mat4(1.0f));
    for (int run = 0; run < 60; ++run) {
        Paint paint = paints[random() % paints.size()];
        if (random() % 2 == 0) paint.texture = textures[random() % textures.size()].get();
        const size_t count = 1 + random() % 4;
        const Color32 color{static_cast<uint8_t>(random()), 200, 30, static_cast<uint8_t>(random())};
        for (size_t i = 0; i < count; ++i) oneByOne.Draw(area, uv, color, toWorld, paint);
        Vertex* corners = together.AddSprites(count, paint);
        if (!corners) {
            EXPECT_EQ(paint.material, coded.get());
            for (size_t i = 0; i < count; ++i) together.Draw(area, uv, color, toWorld, paint);
            continue;
        }
        const DrawList::SpriteShading shading = DrawList::ShadingOf(paint);
        for (size_t i = 0; i < count; ++i, corners += 4) {
            WriteSprite(corners, area, uv, shading.tint ? color * *shading.tint : color, LanesOf(toWorld[0]),
                        LanesOf(toWorld[1]), LanesOf(toWorld[3]), shading.uvOffset);
        }
    }

    EXPECT_GT(together.Passes()[0].batches.size(), 10u);
    ExpectSameDrawing(together, oneByOne);
}

// Notes the order in which it is drawn.
class Recorder : public Renderer {
public:
    void Draw(DrawList& /*list*/) override { drawn->push_back(id); }

    std::vector<int>* drawn = nullptr;
    int id = 0;
};

class DrawOrderTest : public testing::Test {
protected:
    Recorder& Add(int order, float z) {
        auto& recorder = Node::Create("thing").Add<Recorder>();
        recorder.node().SetLocalPosition({0, 0, z});
        recorder.sortingOrder = order;
        recorder.drawn = &drawn;
        recorder.id = static_cast<int>(made.size());
        made.push_back({order, z});
        return recorder;
    }

    // Keeps `made` in step.
    void Change(Recorder& recorder, int order, float z) {
        recorder.sortingOrder = made[recorder.id].order = order;
        recorder.node().SetLocalPosition({0, 0, made[recorder.id].z = z});
    }
    void Enable(Recorder& recorder, bool enabled) {
        recorder.SetEnabled(enabled);
        made[recorder.id].shown = enabled;
    }

    // By order, then the farther first (what is not a number counting as 0), then the older.
    std::vector<int> Expected() const {
        std::vector<int> ids(made.size());
        std::iota(ids.begin(), ids.end(), 0);
        std::erase_if(ids, [&](int id) { return !made[id].shown; });
        const auto depth = [&](int id) { return std::isnan(made[id].z) ? 0.0f : made[id].z; };
        std::ranges::stable_sort(ids, [&](int a, int b) {
            if (made[a].order != made[b].order) return made[a].order < made[b].order;
            return depth(a) > depth(b);
        });
        return ids;
    }

    std::vector<int> Drawn() {
        drawn.clear();
        Use<RenderSystem>().Collect(list);
        return drawn;
    }

    struct Made {
        int order;
        float z;
        bool shown = true;
    };

    World world;
    Camera& camera = Node::Create("camera").Add<Camera>();
    DrawList list;
    std::vector<Made> made;
    std::vector<int> drawn;
};

TEST_F(DrawOrderTest, FollowsOrderDepthAndAgeInFewOrManyWhateverOrderTheyWereEnabledIn) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    struct Case {
        int count;
        std::vector<int> orders;
        std::vector<float> depths;
    };
    // Below and above the number at which a comparison sort gives way to passes over the keys.
    const std::vector<Case> cases = {
        {20, {0, 1, -1}, {0, 1}},
        {2'000, {0}, {0}},
        {2'000, {-3, 0, 2, 100}, {0}},
        {2'000, {kLowest, -1, 0, kHighest}, {-0.0f, 0, kNan, 0.5f, -2, 1e30f}},
        {50, {kLowest, 5, kHighest}, {-0.0f, 0, kNan, -1}},
    };
    std::mt19937 random(3);
    for (size_t index = 0; index < cases.size(); ++index) {
        const Case& test = cases[index];
        std::vector<Recorder*> recorders;
        for (int i = 0; i < test.count; ++i) {
            recorders.push_back(
                &Add(test.orders[random() % test.orders.size()], test.depths[random() % test.depths.size()]));
        }
        EXPECT_EQ(Drawn(), Expected()) << "case " << index;

        // Enabled again, the older come after the newer in the system's list, but still sort as the older.
        for (int i = 0; i < test.count; i += 3) recorders[i]->SetEnabled(false);
        for (int i = test.count - 1; i >= 0; i -= 3) recorders[i]->SetEnabled(true);
        for (int i = 0; i < test.count; i += 3) recorders[i]->SetEnabled(true);
        EXPECT_EQ(Drawn(), Expected()) << "case " << index << ", enabled anew";

        for (Recorder* recorder : recorders) recorder->node().Destroy();
        world.Step(0);
        made.clear();
    }
}

// Each frame starts from the last frame's order, so what changed between them must still find its place.
TEST_F(DrawOrderTest, FollowsWhatChangesFromFrameToFrameForEachCamera) {
    const std::vector<int> orders = {-2, 0, 0, 1, 7};
    const std::vector<float> depths = {0, 0, -1, 2.5f};
    std::mt19937 random(11);
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 400; ++i) recorders.push_back(&Add(orders[random() % 5], depths[random() % 4]));
    Camera& second = Node::Create("second camera").Add<Camera>();
    const auto twice = [](std::vector<int> once) {
        std::vector<int> both = once;
        both.insert(both.end(), once.begin(), once.end());
        return both;
    };
    ASSERT_EQ(Drawn(), twice(Expected()));

    for (int frame = 0; frame < 12; ++frame) {
        // A few at a time, or most of them at once.
        const int changes = frame % 4 == 3 ? 300 : 1 + frame * 3;
        for (int i = 0; i < changes; ++i) {
            Recorder& recorder = *recorders[random() % recorders.size()];
            switch (random() % 4) {
                case 0: Change(recorder, orders[random() % 5], made[recorder.id].z); break;
                case 1: Change(recorder, made[recorder.id].order, depths[random() % 4]); break;
                case 2: Enable(recorder, !made[recorder.id].shown); break;
                default: recorders.push_back(&Add(orders[random() % 5], depths[random() % 4])); break;
            }
        }
        // The second camera draws every other frame.
        second.SetEnabled(frame % 2 == 1);
        EXPECT_EQ(Drawn(), frame % 2 == 1 ? twice(Expected()) : Expected()) << "frame " << frame;
    }
}

// The same inside a group of many that holds a group of its own, while members move between them and the group falls
// below the number at which sorting makes passes over the keys and grows again.
TEST_F(DrawOrderTest, FollowsWhatChangesFromFrameToFrameInsideGroups) {
    Node& outer = Node::Create("outer");
    Node& inner = Node::Create("inner", &outer);
    // Each group is the oldest among its neighbours, and lies at depth 0.
    std::vector<SortingGroup*> groups = {&outer.Add<SortingGroup>(), &inner.Add<SortingGroup>()};
    groups[0]->sortingOrder = 1;
    const std::vector<Node*> places = {nullptr, &outer, &inner};
    const std::vector<int> orders = {-2, 0, 1, 7};
    const std::vector<float> depths = {0, -1, 2.5f};
    std::mt19937 random(13);
    std::vector<Recorder*> recorders;
    std::vector<int> placeOf;
    const auto put = [&](Recorder& recorder, int place) {
        recorder.node().SetParent(places[place]);
        placeOf[recorder.id] = place;
    };
    for (int i = 0; i < 300; ++i) {
        recorders.push_back(&Add(orders[random() % 4], depths[random() % 3]));
        placeOf.push_back(0);
        put(*recorders.back(), i % 3 == 0 ? 0 : i % 10 == 1 ? 2 : 1);
    }
    // The members of a place by the rule, with the group inside it standing where its own order puts it.
    const std::function<std::vector<int>(int)> expected = [&](int place) {
        std::vector<int> ids = Expected();
        std::erase_if(ids, [&](int id) { return placeOf[id] != place; });
        if (place + 1 == static_cast<int>(places.size())) return ids;
        const std::vector<int> group = expected(place + 1);
        const int order = groups[place]->sortingOrder;
        const auto at = std::ranges::find_if(
            ids, [&](int id) { return made[id].order > order || (made[id].order == order && made[id].z <= 0); });
        ids.insert(at, group.begin(), group.end());
        return ids;
    };
    ASSERT_EQ(Drawn(), expected(0));

    for (int frame = 0; frame < 10; ++frame) {
        for (int i = 0; i < 1 + frame * 3; ++i) {
            Recorder& recorder = *recorders[random() % recorders.size()];
            switch (random() % 5) {
                case 0: Change(recorder, orders[random() % 4], made[recorder.id].z); break;
                case 1: Change(recorder, made[recorder.id].order, depths[random() % 3]); break;
                case 2: Enable(recorder, !made[recorder.id].shown); break;
                case 3: put(recorder, static_cast<int>(random() % places.size())); break;
                default: groups[random() % 2]->sortingOrder = orders[random() % 4]; break;
            }
        }
        // Most of the outer group's members leave it for two frames.
        if (frame == 4 || frame == 6) {
            for (Recorder* recorder : recorders) {
                if (placeOf[recorder->id] == (frame == 4 ? 1 : 0) && recorder->id % 8 != 0) {
                    put(*recorder, frame == 4 ? 0 : 1);
                }
            }
        }
        EXPECT_EQ(Drawn(), expected(0)) << "frame " << frame;
    }
}

TEST_F(DrawOrderTest, PutsAGroupWhereItsOwnOrderAndAgeSayAmongManyWhateverItsMembersSay) {
    Node& group = Node::Create("group");
    const auto addMember = [&](int id, int order) {
        auto& member = Node::Create("member", &group).Add<Recorder>();
        member.drawn = &drawn;
        member.id = id;
        member.sortingOrder = order;
    };
    addMember(-1, -50);
    addMember(-2, -60);
    for (int i = 0; i < 300; ++i) Add(i % 3, 0);
    // Its members came first, but the group is the newest: it follows those of order 1.
    group.Add<SortingGroup>().sortingOrder = 1;

    std::vector<int> expected = Expected();
    expected.insert(std::ranges::find_if(expected, [&](int id) { return made[id].order == 2; }), {-2, -1});
    EXPECT_EQ(Drawn(), expected);
}

// A camera passes over what it cannot see by the layers noted for each renderer, which follow its node's layer.
TEST_F(DrawOrderTest, DrawsWhatIsOnTheLayersThatACameraSeesAsTheLayersChange) {
    class OnItsLayer final : public Recorder {
        bool IsDrawnOnlyOnItsLayer() const override { return true; }
    };
    camera.cullingMask = 1u << 3;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 4; ++i) {
        Recorder& recorder = i % 2 == 0 ? Node::Create("layered").Add<OnItsLayer>() : Add(0, 0);
        recorder.drawn = &drawn;
        recorder.id = i;
        recorder.sortingOrder = i;
        recorders.push_back(&recorder);
    }
    // One that may not say is asked, and says no.
    EXPECT_THAT(Drawn(), testing::IsEmpty());
    for (Recorder* recorder : recorders) recorder->node().SetLayer(3);
    EXPECT_THAT(Drawn(), testing::ElementsAre(0, 1, 2, 3));
    recorders[0]->node().SetLayer(5);
    recorders[1]->node().SetLayer(5);
    EXPECT_THAT(Drawn(), testing::ElementsAre(2, 3));
    // Moved while it was off, and taking another's place in the list of all when it is on again.
    recorders[2]->SetEnabled(false);
    recorders[2]->node().SetLayer(5);
    recorders[0]->node().SetLayer(3);
    recorders[2]->SetEnabled(true);
    EXPECT_THAT(Drawn(), testing::ElementsAre(0, 3));
    camera.cullingMask |= 1u << 5;
    EXPECT_THAT(Drawn(), testing::ElementsAre(0, 1, 2, 3));
}

// A member keeps the group that was found around it from frame to frame, until the way up from it changes.
TEST_F(DrawOrderTest, FindsAMembersGroupAgainWhenAGroupComesOrGoesOrAnAncestorMoves) {
    Node& outer = Node::Create("outer");
    SortingGroup& outerGroup = outer.Add<SortingGroup>();
    outerGroup.sortingOrder = 5;
    Node& middle = Node::Create("middle", &outer);
    Recorder& low = Add(1, 0);
    Recorder& member = Add(0, 0);
    Recorder& high = Add(10, 0);
    member.node().SetParent(&middle);
    ASSERT_THAT(Drawn(), testing::ElementsAre(low.id, member.id, high.id));

    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"outer group off", [&] { outerGroup.SetEnabled(false); }},
        {"outer group on", [&] { outerGroup.SetEnabled(true); }},
        {"ancestor to the top", [&] { middle.SetParent(nullptr); }},
        {"group on the ancestor", [&] { middle.Add<SortingGroup>().sortingOrder = 20; }},
        {"ancestor back inside", [&] { middle.SetParent(&outer); }},
        {"ancestor's group gone", [&] { middle.Get<SortingGroup>()->Destroy(); }},
        {"ancestor deactivated and back",
         [&] {
             middle.SetActive(false);
             middle.SetParent(nullptr);
             middle.SetActive(true);
         }},
        // It takes the entry that the ancestor's group left, which must be under the new node alone.
        {"group on another node", [&] { low.node().Add<SortingGroup>().sortingOrder = 30; }},
    };
    const std::vector<std::vector<int>> expected = {
        {member.id, low.id, high.id}, {low.id, member.id, high.id}, {member.id, low.id, high.id},
        {low.id, high.id, member.id}, {low.id, member.id, high.id}, {low.id, member.id, high.id},
        {member.id, low.id, high.id}, {member.id, high.id, low.id},
    };
    for (size_t step = 0; step < steps.size(); ++step) {
        steps[step].second();
        world.Step(0);
        EXPECT_EQ(Drawn(), expected[step]) << steps[step].first;
        EXPECT_EQ(Drawn(), expected[step]) << steps[step].first << ", the frame after";
    }
}

}  // namespace
}  // namespace tf
