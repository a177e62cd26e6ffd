/*
 * Draws squares and overlay shapes under masks, then reads single pixels of the finished picture
 * to see what got through. One test places masks among sprites by sorting order; the others push,
 * hide and pop on the draw list itself from an overlay callback, which runs while the picture is
 * taken. A mask acts on what is drawn after it until it ends, so the order of the calls decides
 * each expected colour.
 */
#include "platform/render/draw_list.h"
#include "tests/platform/render/render_fixture.h"

namespace tf {
namespace {

using Masks = RenderTest;

const Mat4 kInPlace(1);

Mesh Box(const Rect& area) {
    Mesh mesh;
    mesh.AddQuad(MakeQuad(area));
    return mesh;
}

void FillScreen(DrawList& list, Color color, std::optional<Blend> blend = {}) {
    list.Draw(MakeQuad({0, 0, 400, 400}), kInPlace, {.tint = color, .blend = blend});
}

TEST_F(Masks, HideOnlyThePiecesThatSortBetweenTheBoardsTwo) {
    AddSquare("#0000ff", -400).node().SetLocalScale({4, 4, 1});
    // Covers x 250 to 350 and the red piece 200 to 300, so 225 stays red and 275 shows the blue
    // behind. The mask squares must paint nothing themselves.
    SpriteRenderer& hole = AddSquare("#ffffff", -353, {1, 0});
    hole.mask = SpriteMask::Hide;
    hole.sprite = testing_support::SolidSprite("#ffffff20");
    AddSquare("#ffffff", -351).mask = SpriteMask::EndHiding;
    SpriteRenderer& piece = AddSquare("#ff0000", -352, {0.5f, 0});

    const Picture falling = Shoot();
    EXPECT_TRUE(HasColor(falling, {225, 200}, "#ff0000"));
    EXPECT_TRUE(HasColor(falling, {275, 200}, "#0000ff"));
    EXPECT_TRUE(HasColor(falling, {175, 200}, "#0000ff"));
    // One order lies before the hiding begins at -353, the other after it ends at -351.
    for (int order : {-385, -348}) {
        piece.sortingOrder = order;
        EXPECT_TRUE(HasColor(Shoot(), {275, 200}, "#ff0000")) << order;
    }
}

TEST_F(Masks, NestAndLeaveNothingBehind) {
    Use<RenderSystem>().drawingOverlay.Add([](DrawList& list) {
        list.PushMask(Box({0, 0, 200, 400}), kInPlace);
        // Spans 100 to 300, but inside the outer mask only 100 to 200 is left for the red.
        list.PushMask(Box({100, 0, 200, 400}), kInPlace);
        FillScreen(list, {1, 0, 0});
        list.PopMask();
        list.Hide(Box({0, 0, 400, 100}), kInPlace);
        FillScreen(list, {0, 1, 0}, Blend::Additive);
        list.EndHiding();
        list.PopMask();
        // Lets everything through, so blue missing at any point would betray a mask that outlived
        // its end.
        list.PushMask(Box({0, 0, 400, 400}), kInPlace);
        FillScreen(list, {0, 0, 1}, Blend::Additive);
        list.PopMask();
    });
    const Picture picture = Shoot();
    EXPECT_TRUE(HasColor(picture, {50, 200}, "#00ffff"));
    EXPECT_TRUE(HasColor(picture, {150, 200}, "#ffffff"));
    EXPECT_TRUE(HasColor(picture, {150, 50}, "#ff00ff"));
    EXPECT_TRUE(HasColor(picture, {250, 200}, "#0000ff"));
}

TEST_F(Masks, TakeTheShapeOfTheirTextureAndAnEmptyOneHidesAll) {
    const auto leftHalf = std::make_shared<Texture>(Picture(100, 100));
    leftHalf->Paste(Picture(50, 100, Color32{}));
    Use<RenderSystem>().drawingOverlay.Add([&](DrawList& list) {
        list.PushMask(Box({0, 0, 400, 400}), kInPlace, leftHalf.get());
        FillScreen(list, {1, 0, 0});
        list.PopMask();
        // An empty mesh has no area to let through: red at 190 stays free of green.
        list.PushMask({}, kInPlace);
        FillScreen(list, {0, 1, 0});
    });
    const Picture picture = Shoot();
    EXPECT_TRUE(HasColor(picture, {190, 200}, "#ff0000"));
    EXPECT_TRUE(HasColor(picture, {210, 200}, "#000000"));
}

}  // namespace
}  // namespace tf
