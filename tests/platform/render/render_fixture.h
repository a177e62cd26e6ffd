// A world on a screen of 400 x 400 pixels, whose main camera shows -2 to 2 on both axes against black.
#pragma once

#include <gtest/gtest.h>

#include "platform/host/application.h"
#include "platform/host/screen.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "tests/platform/fixtures/pictures.h"

namespace tf {

using testing_support::CountColor;
using testing_support::HasColor;

// The same vertices, triangles, paints and batches in every pass, byte for byte.
inline void ExpectSameDrawing(const DrawList& actual, const DrawList& expected) {
    // Views the elements as raw bytes, so they need no comparison of their own, and even 0.0 and
    // -0.0 count as different.
    const auto bytes = [](auto span) {
        const auto* first = reinterpret_cast<const unsigned char*>(span.data());
        return std::vector<unsigned char>(first, first + span.size_bytes());
    };
    EXPECT_EQ(bytes(actual.Triangles().vertices), bytes(expected.Triangles().vertices));
    EXPECT_EQ(bytes(actual.Triangles().indices), bytes(expected.Triangles().indices));
    std::vector<DrawList::VertexPaint> paints;
    std::vector<DrawList::VertexPaint> expectedPaints;
    actual.PaintVertices(paints);
    expected.PaintVertices(expectedPaints);
    EXPECT_EQ(paints, expectedPaints);
    // ASSERT leaves this function on a mismatch, which keeps the indexing below within both lists;
    // the calling test itself runs on.
    ASSERT_EQ(actual.Passes().size(), expected.Passes().size());
    for (size_t pass = 0; pass < actual.Passes().size(); ++pass) {
        const std::span<const DrawList::Batch> batches = actual.Passes()[pass].batches;
        const std::span<const DrawList::Batch> expectedBatches = expected.Passes()[pass].batches;
        ASSERT_EQ(batches.size(), expectedBatches.size()) << "pass " << pass;
        for (size_t i = 0; i < batches.size(); ++i) {
            EXPECT_EQ(batches[i].state, expectedBatches[i].state) << "batch " << i;
            EXPECT_EQ(batches[i].textures, expectedBatches[i].textures) << "batch " << i;
            EXPECT_EQ(batches[i].textureCount, expectedBatches[i].textureCount) << "batch " << i;
            EXPECT_EQ(batches[i].firstIndex, expectedBatches[i].firstIndex) << "batch " << i;
            EXPECT_EQ(batches[i].indexCount, expectedBatches[i].indexCount) << "batch " << i;
        }
    }
}

// Members are built in the order declared, before the constructor's body runs: the world comes
// first, then the camera's node, then the sprite and the photographer. A test changes the scene
// through the references it gets from AddSquare and AddCamera, then calls Shoot for a picture of
// the state at that moment.
class RenderTest : public testing::Test {
protected:
    static constexpr Vec2 kMiddle{200, 200};

    RenderTest() {
        Screen::SetSize(400, 400);
        RegisterRenderComponents();
        camera.isMain = true;
        camera.background = Color{0, 0, 0};
    }
    // Runs while the world and the other members still exist, since members are destroyed after
    // this body.
    ~RenderTest() override { Application::Reset(); }

    static Camera& AddCamera() {
        Camera& added = Node::Create("camera").Add<Camera>();
        // Looks along +z at the squares, which AddSquare puts at z 0, so a smaller z is nearer.
        added.node().SetPosition({0, 0, -10});
        // Half the height shown: 4 units fill 400 pixels, so one unit is 100 pixels and x = 1
        // falls on pixel 300.
        added.orthographicSize = 2;
        return added;
    }

    // 100 pixels wide.
    SpriteRenderer& AddSquare(std::string_view color, int order = 0, Vec2 at = {0, 0}, Node* parent = nullptr) {
        auto& square = Node::Create("square", parent).Add<SpriteRenderer>();
        // The sprite is shared by all squares of a test. Give a square another look by replacing
        // its pointer, not by changing the sprite.
        square.sprite = white;
        square.color = Color::Parse(color).value();
        square.sortingOrder = order;
        // Relative to the parent if there is one. At {1, 0} without a parent, the square covers x
        // 250 to 350 and y 150 to 250.
        square.node().SetLocalPosition({at, 0});
        return square;
    }

    Picture Shoot() { return photographer.Shoot(); }

    World world;
    Camera& camera = AddCamera();
    std::shared_ptr<Sprite> white = testing_support::SolidSprite();
    testing_support::Photographer photographer;
};

}  // namespace tf
