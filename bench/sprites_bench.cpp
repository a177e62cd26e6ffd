// A frame of 10,000 moving sprites of one atlas: updated, sorted and batched, but not rasterised. Its peer is LÖVE
// moving and submitting the same sprites unsorted (bench/love), whose frame bench/sprites_vs_love hands over in
// TREFOIL_LOVE_FRAME_MS; the counter love_ratio is then this frame over that one. The goal is at most 0.4.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace tf {
namespace {

constexpr int kSpriteCount = 10'000;
constexpr int kOrderCount = 100;

class Drifter : public Component {
    void OnUpdate() override {
        const Vec3 position = node().LocalPosition() + velocity_ * Time().delta;
        if (std::abs(position.x) > 5 || std::abs(position.y) > 9) velocity_ = -velocity_;
        node().SetLocalPosition(position);
    }

    Vec3 velocity_{RandomFloat(-1, 1), RandomFloat(-1, 1), 0};
};

// The argument is how many of the sprites have a sorting group.
void MovingSprites(benchmark::State& state) {
    World world;
    Node::Create("camera").Add<Camera>();
    Node& board = Node::Create("board");
    const auto atlas = std::make_shared<Texture>(Picture(1024, 64));
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (float x = 0; x < 1024; x += 64) sprites.push_back(std::make_shared<Sprite>(atlas, Rect{x, 0, 64, 64}));

    for (int i = 0; i < kSpriteCount; ++i) {
        Node& node = Node::Create("sprite", &board);
        node.SetLocalPosition({RandomFloat(-5, 5), RandomFloat(-9, 9), 0});
        node.Add<Drifter>();
        auto& renderer = node.Add<SpriteRenderer>();
        renderer.sprite = sprites[i % sprites.size()];
        renderer.sortingOrder = RandomInt(0, kOrderCount);
        if (i < state.range(0)) node.Add<SortingGroup>().sortingOrder = renderer.sortingOrder;
    }

    DrawList list;
    for (auto _ : state) {
        world.Step(1.0f / 60);
        Use<RenderSystem>().Collect(list);
    }
    state.counters["draw_calls"] = static_cast<double>(list.BatchCount());
    if (const char* loveFrame = std::getenv("TREFOIL_LOVE_FRAME_MS")) {
        // The frame's time over LÖVE's: 1 / (LÖVE's frame * iterations / time).
        using enum benchmark::Counter::Flags;
        state.counters["love_ratio"] =
            benchmark::Counter(std::stod(loveFrame) / 1000, kIsIterationInvariantRate | kInvert);
    }
    const size_t quads = list.Triangles().vertices.size() / 4;
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(MovingSprites)->ArgName("groups")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf
