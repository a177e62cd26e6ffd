/*
 * Checks how sprites look, sort, batch and obey scripts. Most tests build a small scene from the
 * fixture's squares, take a picture and read pixels whose colours follow from the blending
 * arithmetic; others collect the frame into a draw list and count its batches without drawing. The
 * largest compares the collected list byte for byte with one filled by calling Draw on each sprite
 * in turn. Positions in pictures count from the lower left, while texture positions count from the
 * upper left.
 */
#include <random>

#include <gmock/gmock.h>

#include "platform/render/draw_list.h"
#include "platform/render/draw_order.h"
#include "platform/render/lua_render.h"
#include "platform/render/material.h"
#include "platform/render/text/text_mesh.h"
#include "platform/scene/lua_scene.h"
#include "platform/script/lua_state.h"
#include "tests/platform/fixtures/log_capture.h"
#include "tests/platform/render/render_fixture.h"
#include "tests/support/folders.h"

namespace tf {
namespace {

using Sprites = RenderTest;

// Red and green above blue and white, 100 pixels each.
std::shared_ptr<Texture> Quarters() {
    // White at first; the three pastes leave it showing only in the lower right quarter. Row 0 is
    // the top row, so blue at y 100 lies below red.
    auto texture = std::make_shared<Texture>(Picture(200, 200, Color32{}));
    texture->Paste(Picture(100, 100, {255, 0, 0}), 0, 0);
    texture->Paste(Picture(100, 100, {0, 255, 0}), 100, 0);
    texture->Paste(Picture(100, 100, {0, 0, 255}), 0, 100);
    return texture;
}

TEST_F(Sprites, AreUprightAndFlipAndTurnAboutTheirPivot) {
    SpriteRenderer& square = AddSquare("#ffffff");
    square.sprite = std::make_shared<Sprite>(Quarters());
    // The sprite covers 100 to 300 on both axes, which makes this the middle of its upper left
    // quarter.
    const Vec2 upperLeft(150, 250);
    EXPECT_TRUE(HasColor(Shoot(), upperLeft, "#ff0000"));
    square.flipX = true;
    EXPECT_TRUE(HasColor(Shoot(), upperLeft, "#00ff00"));
    square.flipY = true;
    EXPECT_TRUE(HasColor(Shoot(), upperLeft, "#ffffff"));
    // After both flips the rows read white, blue above green, red. A quarter turn counterclockwise
    // about the centre brings the upper right, blue, to the upper left.
    square.node().SetEulerAngles({0, 0, 90});
    EXPECT_TRUE(HasColor(Shoot(), upperLeft, "#0000ff"));
}

TEST_F(Sprites, ShowTheirPartOfAnAtlasAndFollowChangesToIt) {
    const auto atlas = Quarters();
    // The pivot is the lower left corner, so the green quarter covers 200 to 300 on both axes.
    AddSquare("#ffffff").sprite = std::make_shared<Sprite>(atlas, Rect{100, 0, 100, 100}, Vec2(0, 0));
    const Picture picture = Shoot();
    // Exact counts: a neighbouring quarter bleeding in at an edge would fail one of them.
    EXPECT_EQ(CountColor(picture, {200, 200, 100, 100}, "#00ff00"), 100 * 100);
    EXPECT_EQ(CountColor(picture, {0, 0, 400, 400}, "#000000"), 400 * 400 - 100 * 100);

    // Rows 70 to 90 from the top of a square whose top is at 300 become y 210 to 230 in the
    // picture.
    atlas->Paste(Picture(100, 20, {255, 255, 0}), 100, 70);
    const Picture changed = Shoot();
    EXPECT_TRUE(HasColor(changed, {250, 220}, "#ffff00"));
    EXPECT_TRUE(HasColor(changed, {250, 280}, "#00ff00"));
}

// A page from a file is drawn from the driver's copy, and from the file again where that copy is not at hand.
TEST_F(Sprites, AnAtlasFromAFileLooksTheSameInEveryDisplayAndTakesChanges) {
    Picture page(200, 100, {255, 0, 0});
    // The right half is blue at alpha 128, which over black gives #000080.
    for (int row = 0; row < 100; ++row) std::fill_n(&page.At(100, row), 100, Color32{0, 0, 255, 128});
    const auto atlas = Texture::Decode({"page.png", EncodePng(page)});
    AddSquare("#ffffff").sprite = std::make_shared<Sprite>(atlas, Rect{0, 0, 200, 100}, Vec2(0.5f, 0.5f));
    const auto isPage = [](const Picture& picture) {
        return HasColor(picture, {150, 200}, "#ff0000") && HasColor(picture, {250, 200}, "#000080", 2);
    };
    EXPECT_TRUE(isPage(Shoot()));

    // A second display that has not drawn this atlas before.
    testing_support::Photographer another;
    EXPECT_TRUE(isPage(another.Shoot()));

    // Changes only the corner, at x 100 to 120 and y 230 to 250 of the picture. The rest of the
    // page must survive the change, which isPage checks again.
    atlas->Paste(Picture(20, 20, {255, 255, 0}), 0, 0);
    const Picture changed = Shoot();
    EXPECT_TRUE(HasColor(changed, {110, 240}, "#ffff00"));
    EXPECT_TRUE(isPage(changed));
}

TEST_F(Sprites, BlendByAlphaOrAdd) {
    AddSquare("#800000");
    // Colour and sprite both have alpha 0x80, and they multiply to about 0x40, a quarter. Blending
    // keeps three quarters of the red, 0x80 to 0x60, and brings in green 0x40; adding leaves the
    // red at 0x80.
    SpriteRenderer& top = AddSquare("#ffffff80", 1);
    top.sprite = testing_support::SolidSprite("#00ff0080");
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#604000"));
    top.material = std::make_shared<Material>(Shader::Find("Sprites/Additive"));
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#804000"));
}

TEST_F(Sprites, SortByOrderThenNearnessThenAge) {
    SpriteRenderer& red = AddSquare("#ff0000", -400);
    SpriteRenderer& green = AddSquare("#00ff00", -400);
    // Being switched off and on must not make red count as newer: with equal order and distance,
    // green, made later, stays on top.
    red.SetEnabled(false);
    red.SetEnabled(true);
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#00ff00"));
    // One unit nearer to the camera at z -10, which outranks age.
    red.node().SetPosition({0, 0, -1});
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#ff0000"));
    // The sorting order outranks nearness, although red is still in front.
    green.sortingOrder = -399;
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#00ff00"));
    green.node().Destroy();
    world.Step(0);
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#ff0000"));
}

TEST_F(Sprites, InAGroupSortAsOneAndGroupsNest) {
    // Both groups start at order 0, and numbers within a group do not compete outside it: red's
    // 900 and green's 5 both lose to blue's 1.
    auto& outer = Node::Create("outer").Add<SortingGroup>();
    auto& inner = Node::Create("inner", &outer.node()).Add<SortingGroup>();
    AddSquare("#ff0000", 900, {}, &inner.node());
    AddSquare("#00ff00", 5, {}, &outer.node());
    AddSquare("#0000ff", 1);
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#0000ff"));
    // Lifts the whole group over blue. Inside it, the inner group counts as 0 whatever red's order
    // is, so green at 5 wins.
    outer.sortingOrder = 2;
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#00ff00"));
    // Red now sorts directly in the outer group, where 900 beats 5.
    inner.SetEnabled(false);
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#ff0000"));
}

TEST_F(Sprites, OfOneAtlasAreOneBatchWhateverTheirColoursAndMaterials) {
    // OwnMaterial gives each square a material of its own, so one batch means that neither the
    // material nor its colour splits the drawing.
    for (int i = 0; i < 50; ++i) AddSquare("#ff0000", i % 7).OwnMaterial()->color.a = i / 50.0f;
    DrawList list;
    Use<RenderSystem>().Collect(list);
    EXPECT_EQ(list.BatchCount(), 1u);
}

// Draw calls of everything the cameras see.
size_t DrawCalls() {
    DrawList list;
    Use<RenderSystem>().Collect(list);
    return list.BatchCount();
}

// The sorted order alternates between the atlas, a plain texture and the glyphs, and returns to
// the atlas and the glyphs. Batching by texture must not reorder it, so the overlaps are checked
// as well as the count.
TEST_F(Sprites, AndTextsOfAFewTexturesTakeOneDrawCallInTheirOrder) {
    const auto atlas = Quarters();
    SpriteRenderer& red = AddSquare("#ffffff", 0, {-1, 0});
    red.sprite = std::make_shared<Sprite>(atlas, Rect{0, 0, 100, 100});
    // Covers x 100 to 200, over the right half of the red at 50 to 150.
    AddSquare("#ffffff", 1, {-0.5f, 0}).sprite = testing_support::SolidSprite("#0000ff");
    auto& label = Node::Create("label").Add<TextMesh>();
    label.text = "Keep";
    label.sortingOrder = 2;
    label.node().SetLocalPosition({0, -1, 0});
    SpriteRenderer& green = AddSquare("#ffffff", 3, {1, 0});
    green.sprite = std::make_shared<Sprite>(atlas, Rect{100, 0, 100, 100});
    auto& over = Node::Create("over").Add<TextMesh>();
    over.text = "Keep";
    over.sortingOrder = 4;
    over.node().SetLocalPosition({1, 0, 0});

    EXPECT_EQ(DrawCalls(), 1u);
    const Picture picture = Shoot();
    EXPECT_TRUE(HasColor(picture, {75, 200}, "#ff0000"));
    EXPECT_TRUE(HasColor(picture, {125, 240}, "#0000ff"));  // Over the red.
    EXPECT_GT(CountColor(picture, {150, 80, 100, 40}, "#ffffff"), 300);
    EXPECT_GT(CountColor(picture, {250, 180, 100, 40}, "#ffffff"), 300);  // Over the green.
    EXPECT_TRUE(HasColor(picture, {300, 240}, "#00ff00"));

    // Beyond the textures that a batch can hold, the next batch takes over.
    for (int i = 0; i < 4; ++i) AddSquare("#ffffff", 5 + i, {-1.5f + i, 1.5f}).sprite = testing_support::SolidSprite();
    EXPECT_EQ(DrawCalls(), 2u);
    const Picture more = Shoot();
    // The four squares stand edge to edge from x 0 to 400, so one lost at the change of batch
    // would leave a gap. The pixel after this shows that the first batch is still drawn.
    EXPECT_EQ(CountColor(more, {0, 300, 400, 100}, "#ffffff"), 400 * 100);
    EXPECT_TRUE(HasColor(more, {125, 240}, "#0000ff"));
}

TEST_F(Sprites, GlowingOverABodyFromAnotherTextureTakeOneDrawCallForManyEffects) {
    // Each effect is a group of its own, so the drawing goes body, glow, body, glow, and changes
    // its blending at every step within the one draw call.
    for (const float x : {-1.0f, 1.0f}) {
        auto& effect = Node::Create("effect").Add<SortingGroup>();
        AddSquare("#ffffff80", 0, {x - 0.25f, 0}, &effect.node()).sprite = testing_support::SolidSprite("#ff0000");
        SpriteRenderer& glow = AddSquare("#ffffff80", 1, {x + 0.25f, 0}, &effect.node());
        glow.sprite = testing_support::SolidSprite("#00ff00");
        glow.blend = Blend::Additive;
    }
    EXPECT_EQ(DrawCalls(), 1u);
    const Picture picture = Shoot();
    // The body covers the first 100 pixels from here and the glow the 100 from 50 on. Where they
    // overlap, adding keeps the red at 0x80; ordinary blending would have halved it to 0x40.
    for (const float left : {25.0f, 225.0f}) {
        EXPECT_TRUE(HasColor(picture, {left + 10, 200}, "#800000"));
        EXPECT_TRUE(HasColor(picture, {left + 75, 200}, "#808000"));
        EXPECT_TRUE(HasColor(picture, {left + 140, 200}, "#008000"));
    }
}

TEST_F(Sprites, ScrollTheirOwnMaterialWithoutMovingThoseWhoSharedIt) {
    const auto shared = std::make_shared<Material>();
    SpriteRenderer* both[] = {&AddSquare("#ffffff", 0, {-1, 0}), &AddSquare("#ffffff", 0, {1, 0})};
    for (SpriteRenderer* square : both) {
        square->sprite = std::make_shared<Sprite>(Quarters());
        square->material = shared;
    }
    // Gives this square its own copy first; setting the offset on the shared material would move
    // both. Of 2.5 widths the two whole ones wrap away, and the half brings the green quarter to
    // the left and the red to the right.
    both[1]->OwnMaterial()->textureOffset = {2.5f, 0};
    const Picture picture = Shoot();
    EXPECT_TRUE(HasColor(picture, {50, 250}, "#ff0000"));
    EXPECT_TRUE(HasColor(picture, {250, 250}, "#00ff00"));
    EXPECT_TRUE(HasColor(picture, {350, 250}, "#ff0000"));
}

TEST_F(Sprites, TheFlowLightCrossesAnAtlasSpriteOnlyWhileItWorks) {
    const auto file = testing_support::SourceFolder() / "content/bundles/shader/UIFlowLight.shader";
    const auto material = std::make_shared<Material>(Shader::Decode({"flow", testing_support::ReadFile(file)}));
    SpriteRenderer& square = AddSquare("#ffffff");
    // The blue quarter, shown at x 150 to 250. The light has to measure its way across this part,
    // not across the whole texture.
    square.sprite = std::make_shared<Sprite>(Quarters(), Rect{0, 100, 100, 100});
    square.material = material;
    material->SetColor("_FlashColor", {1, 0, 0});
    material->SetFloat("_Angle", 90);
    material->SetFloat("_Width", 0.2f);
    material->SetFloat("_LoopTime", 1.2f);
    material->SetFloat("_StartTime", 0.3f);
    const Vec2 fifthOfTheWay(170, 200);
    EXPECT_TRUE(HasColor(Shoot(), fifthOfTheWay, "#0000ff"));
    material->SetFloat("_Work", 1);
    // The red flash added to blue gives magenta at 170, a fifth of the way across. The light is a
    // narrow band, so the middle stays blue.
    EXPECT_TRUE(HasColor(Shoot(), fifthOfTheWay, "#ff00ff"));
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#0000ff"));
}

// Among enough sprites, each is drawn from what it staged as it was sorted, and the frame's list holds it as its own
// Draw gives it: whatever its sprite, flips, colour, material, blending, mask, transform, group and layer, for each
// camera, and after they change.
TEST_F(Sprites, ManyAreDrawnAsEachDrawsItself) {
    // It sees only every fifth square, and draws them over the first camera's picture.
    Camera& near = AddCamera();
    near.depth = 1;
    // Matches the layer that every fifth square gets below, and the steps of 5 when the expected
    // list is filled for this camera.
    near.cullingMask = 1u << 3;
    // An off-centre pivot, so that flips and turns taken about the wrong point would show.
    const auto corner = std::make_shared<Sprite>(Quarters(), Rect{100, 0, 100, 100}, Vec2(0.25f, 0.75f));
    const auto tinted = std::make_shared<Material>();
    tinted->color = {0.5f, 1.0f, 0.25f, 0.75f};
    tinted->textureOffset = {0.25f, -0.5f};
    Node& turned = Node::Create("turned");
    Node& group = Node::Create("group");
    // Drawn in the order made: by their orders, those of the group last, as they are without it too.
    SortingGroup& sorting = group.Add<SortingGroup>();
    // Above every square's own order, so the group's squares come last, just as their own orders,
    // the highest, place them when the group is off.
    sorting.sortingOrder = 1'000'000;
    std::vector<SpriteRenderer*> squares;
    // Stays above the number from which sprites are staged; with fewer, the comparison would not
    // reach that path.
    const int count = static_cast<int>(DrawOrder::kFewestToStage) + 200;
    for (int order = 0; order < count; ++order) {
        Node* parent = order >= count - 300 ? &group : order % 3 == 0 ? &turned : nullptr;
        squares.push_back(&AddSquare("#ffffff", order, {}, parent));
        if (order % 5 == 0) squares.back()->node().SetLayer(3);
    }
    // The seed is fixed and the standard defines this engine's sequence, so a failure repeats. The
    // numbers are made by hand below because the results of the standard distributions may differ
    // between libraries.
    std::mt19937 random(3);
    // From low up to but not including high, in 1024 steps: for -2 to 2, a remainder of 512 gives
    // 0.
    const auto number = [&](float low, float high) { return low + (high - low) * (random() % 1024) / 1024.0f; };
    const auto vary = [&](SpriteRenderer& square) {
        const std::shared_ptr<Sprite> sprites[] = {white, corner, white, corner, nullptr};
        // One in five has no sprite at all, and below one in four has alpha 0; both lists must
        // treat such squares alike.
        square.sprite = sprites[random() % std::size(sprites)];
        square.flipX = random() % 2 == 0;
        square.flipY = random() % 3 == 0;
        const float alphas[] = {1.0f, 0.5f, 0.0f, 1.0f};
        // A braced list is evaluated from left to right, which keeps the random numbers in a fixed
        // order; plain function arguments would not.
        square.color = {number(0, 1), number(0, 1), number(0, 1), alphas[random() % std::size(alphas)]};
        square.material = random() % 3 == 0 ? tinted : nullptr;
        square.blend = random() % 4 == 0 ? std::optional(Blend::Additive) : std::nullopt;
        const SpriteMask masks[] = {SpriteMask::Hide, SpriteMask::EndHiding};
        // Hide and EndHiding fall at random and need not pair up. They are rare, so that not too
        // much of the scene is hidden.
        square.mask = random() % 40 == 0 ? masks[random() % 2] : SpriteMask::None;
        square.node().SetLocalPosition({number(-2, 2), number(-2, 2), number(-1, 1)});
        // Set only at times: otherwise a square keeps the turn or scale of an earlier round.
        if (random() % 4 == 0) square.node().SetLocalEulerAngles({0, 0, number(-180, 180)});
        if (random() % 4 == 0) square.node().SetLocalScale({number(0.5f, 2), number(0.5f, 2), 1});
    };
    for (SpriteRenderer* square : squares) vary(*square);
    for (int frame = 0; frame < 3; ++frame) {
        DrawList list;
        Use<RenderSystem>().Collect(list);
        DrawList expected;
        expected.BeginPass(camera.WorldToClip(), camera.background, &camera);
        // Creation order is also ascending sorting order, so this plain loop needs no sorting. The
        // differing depths do not matter, as no two squares share an order.
        for (SpriteRenderer* square : squares) square->Draw(expected);
        expected.BeginPass(near.WorldToClip(), near.background, &near);
        for (size_t i = 0; i < squares.size(); i += 5) squares[i]->Draw(expected);
        // The collected frame ends with one more pass after the cameras', empty here.
        expected.BeginPass(Mat4(1.0f));
        ExpectSameDrawing(list, expected);

        // Moves a third of the squares through their parent alone, without touching them, so what
        // they staged before must not be used again.
        turned.SetLocalPosition({number(-1, 1), number(-1, 1), 0});
        turned.SetLocalEulerAngles({0, 0, number(-180, 180)});
        // Starts one further in each frame and changes every seventh square, leaving staged and
        // changed ones side by side.
        for (size_t i = frame; i < squares.size(); i += 7) vary(*squares[i]);
        // The last frame has no group to sort in.
        sorting.SetEnabled(frame == 0);
    }
}

TEST_F(Sprites, WithABrokenShaderAreDrawnPlainlyAndItIsLoggedOnce) {
    testing_support::LogCapture log;
    AddSquare("#ff0000").material = std::make_shared<Material>(Shader::Decode({"x", "// title: Broken\nvec4 Shade("}));
    // Draws once before the checked picture: a shader tried again for each picture would log a
    // second problem, and ElementsAre accepts exactly one.
    Shoot();
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#ff0000"));
    EXPECT_THAT(log.problems, testing::ElementsAre(testing::HasSubstr("shader \"Broken\"")));
}

TEST_F(Sprites, ObeyScripts) {
    AddSquare("#ffffff");
    LuaState lua;
    // Both bindings come before Run, because the script uses nodes, cameras and renderers.
    BindScene(lua.Module());
    BindRender(lua.Module());
    // The copy's yellow times its material's cyan leaves green. Depth 10 from the camera at z -10
    // puts it at z 0, and pixel 260 makes it cover x 210 to 310, behind the white square. The
    // refused size of 0 must leave the camera working for the picture below.
    ASSERT_TRUE(lua.Run(R"(
        local square = Node.Find("square"):GetComponent("SpriteRenderer")
        local copy = Node("copy"):AddComponent("SpriteRenderer")
        copy.sprite, copy.sortingOrder, copy.color = square.sprite, -1, Color(1, 1, 0, 1)
        copy:OwnMaterial().color = Color(0, 1, 1, 1)
        copy.node.position = Camera.main:ScreenToWorldPoint(Vec3(260, 200, 10))
        assert(not pcall(function() Camera.main.orthographicSize = 0 end))
    )"));
    const Picture picture = Shoot();
    EXPECT_TRUE(HasColor(picture, {240, 200}, "#ffffff"));
    EXPECT_TRUE(HasColor(picture, {300, 200}, "#00ff00"));
}

}  // namespace
}  // namespace tf
