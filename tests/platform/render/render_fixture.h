// A world on a screen of 400 x 400 pixels, whose main camera shows -2 to 2 on both axes against black.
#pragma once

#include <gtest/gtest.h>

#include "platform/host/application.h"
#include "platform/host/screen.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "tests/platform/fixtures/pictures.h"

namespace tf {

using testing_support::CountColor;
using testing_support::HasColor;

class RenderTest : public testing::Test {
protected:
    static constexpr Vec2 kMiddle{200, 200};

    RenderTest() {
        Screen::SetSize(400, 400);
        RegisterRenderComponents();
        camera.isMain = true;
        camera.background = Color{0, 0, 0};
    }
    ~RenderTest() override { Application::Reset(); }

    static Camera& AddCamera() {
        Camera& added = Node::Create("camera").Add<Camera>();
        added.node().SetPosition({0, 0, -10});
        added.orthographicSize = 2;
        return added;
    }

    // 100 pixels wide.
    SpriteRenderer& AddSquare(std::string_view color, int order = 0, Vec2 at = {0, 0}, Node* parent = nullptr) {
        auto& square = Node::Create("square", parent).Add<SpriteRenderer>();
        square.sprite = white;
        square.color = Color::Parse(color).value();
        square.sortingOrder = order;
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
