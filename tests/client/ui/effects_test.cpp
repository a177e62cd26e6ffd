/*
 * Exercises the visual effects of texts, images and materials, first by their data and then by
 * their look. Most tests read back rewritten text, mesh vertices, ray hits, material values or Lua
 * counters after a set time or number of frames. One test draws many of the effects in a single
 * panel and samples the picture at fixed points. Nodes made by Show pile up under the canvas, so
 * tests that cast rays in a loop switch each node off before the next.
 */
#include "client/ui/effects/images.h"
#include "client/ui/effects/material_effects.h"
#include "client/ui/effects/text_effects.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/input/ray_caster.h"
#include "tests/client/ui/client_ui_test.h"
#include "tests/platform/fixtures/pictures.h"

namespace {

using testing_support::CountColor;
using testing_support::HasColor;

TEST_F(ClientUiTest, ColourTagsFollowTheTextsAlpha) {
    tf::Text& text = *Show(R"({"components": {"RichTextAlphaAdapter": {},
        "Text": {"text": "<COLOR=#FF000080>a</color><color=#00ff00>b</color><color=#00000000"}}})")
                          .Get<tf::Text>();
    // The tag's own alpha is replaced, not multiplied: 80 becomes ff under an opaque text, and 7f
    // at 0.5, as 0.5 * 255 = 127.5 is cut to 127. A tag with six digits and one without its
    // closing bracket are left as they are.
    EXPECT_EQ(text.GetText(), "<COLOR=#FF0000ff>a</color><color=#00ff00>b</color><color=#00000000");
    text.SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(text.GetText(), "<COLOR=#FF00007f>a</color><color=#00ff00>b</color><color=#00000000");
}

TEST(Gradient, SpansTheMeshAndCopesWithEmptyAndFlatOnes) {
    const Gradient_font gradient;
    // The heights run from 0 to 10, so the vertex at 5 is halfway from black to white: 127.5, cut
    // to 127.
    std::vector<tf::Vertex> vertices = {{{0, 5, 0}}, {{0, 10, 0}}, {{0, 0, 0}}};
    gradient.ApplyGradient(vertices);
    EXPECT_EQ(vertices[0].color, (tf::Color32{127, 127, 127, 255}));
    EXPECT_EQ(vertices[1].color, (tf::Color32{255, 255, 255, 255}));
    gradient.ApplyGradient({});
    // A single vertex has no height to divide by, and it takes the bottom colour.
    gradient.ApplyGradient(std::span(vertices).first(1));
    EXPECT_EQ(vertices[0].color, (tf::Color32{0, 0, 0, 255}));
}

TEST_F(ClientUiTest, AnUnderlineRunsBelowAllLinesOfAPlainText) {
    tf::Text& text =
        *Show(R"({"components": {"UnderlineText": {"text": "one\nand two", "fontSize": 100}}})").Get<tf::Text>();
    tf::Mesh glyphs = text.CurrentMesh();
    // Ten quads belong to glyphs and the last one, vertices 40 to 43, is the underline.
    ASSERT_EQ(glyphs.vertices.size(), 4u * 11);
    const tf::Vec2 low(glyphs.vertices[40].position);
    const tf::Vec2 high(glyphs.vertices[42].position);
    // Without the underline's quad the extent covers the glyphs alone, against which the line is
    // measured. At font size 100 it reaches 15 pixels past both sides and lies from 5 to 20 pixels
    // below them.
    glyphs.vertices.resize(40);
    const tf::Rect box = glyphs.Extent();
    EXPECT_NEAR(glm::distance(low, box.Min() + tf::Vec2(-15, -20)), 0, 0.01f);
    EXPECT_NEAR(glm::distance(high, tf::Vec2(box.Max().x + 15, box.y - 5)), 0, 0.01f);
    // The tagged a yields its one glyph quad and no second one, so a text with markup gets no
    // underline. An empty text must not yield a stray line either.
    for (const auto& [content, quads] : {std::pair("<b>a</b>", 1u), {"", 0u}, {" ", 1u}}) {
        text.SetText(content);
        EXPECT_EQ(text.CurrentMesh().vertices.size(), 4 * quads) << content;
    }
}

TEST_F(ClientUiTest, ARoundImageIsHitOnlyInsideItsShape) {
    struct Case {
        std::string fields;
        size_t vertices;
        size_t triangles;
        tf::Vec2 inside;
        tf::Vec2 outside;
    };
    // The default circle has 20 segments: a centre and 20 rim points make 21 vertices. A part of
    // 0.99 gives 19.8, cut to 19 points, so 20 vertices and 18 triangles, as an open fan lacks the
    // closing one. The ring has an inner and an outer point per segment and two triangles each.
    // The radius is 100, so (90, 90), at a distance of 127, misses although it lies within the
    // square; the ring spans 70 to 100, which holds (-85, 5) but not (0, 5).
    const Case cases[] = {
        {R"("fill": true)", 21, 20, {0, 0}, {90, 90}},
        {R"("fillPercent": 0.5)", 11, 9, {0, 50}, {0, -50}},
        {R"("fillPercent": 0.99)", 20, 18, {0, -50}, {90, -90}},
        {R"("fill": false, "thickness": 30)", 40, 40, {-85, 5}, {0, 5}},
    };
    for (const auto& [fields, vertices, triangles, inside, outside] : cases) {
        tf::Node& node = Show(R"({"components": {"Rect": {"size": 200}, "CircleImage": {)" + fields + "}}}");
        node.Get<CircleImage>()->SetSprite(testing_support::SolidSprite());
        EXPECT_EQ(tf::CastRay(kMiddle + inside).size(), 1u) << fields;
        EXPECT_EQ(tf::CastRay(kMiddle + outside).size(), 0u) << fields;
        EXPECT_EQ(node.Get<CircleImage>()->CurrentMesh().vertices.size(), vertices);
        EXPECT_EQ(node.Get<CircleImage>()->CurrentMesh().indices.size(), 3 * triangles);
        // A node left active would catch the next case's rays at the same place.
        node.SetActive(false);
    }
}

// A template from an update may hold any numbers.
TEST_F(ClientUiTest, ARoundImageOfAbsurdSegmentsStaysBounded) {
    const std::string cases[] = {R"("segements": 2147483647)", R"("fillPercent": 1e30)", R"("segements": -5)",
                                 R"("fill": false, "segements": 2147483647, "fillPercent": 1e30)"};
    for (const std::string& fields : cases) {
        tf::Node& node = Show(R"({"components": {"Rect": {"size": 200}, "CircleImage": {)" + fields + "}}}");
        // The bound allows for 65536 segments with two vertices each, as in a ring, and one more
        // for a centre.
        EXPECT_LE(node.Get<CircleImage>()->CurrentMesh().vertices.size(), 2u * 65536 + 1) << fields;
        node.SetActive(false);
    }
}

// The characters take two, three and one bytes, so a cut by bytes would show broken text. One more
// appears with each wait of 0.1 seconds, which shows that the field holds the seconds between
// characters; once the text is whole it stays so.
TEST_F(ClientUiTest, ATypewriterRevealsWholeCharacters) {
    tf::Text& text =
        *Show(R"({"components": {"Text": {"text": "é三c"}, "TypewriterEffect": {"charsPerSecond": 0.09}}})")
             .Get<tf::Text>();
    for (const char* shown : {"", "é", "é三", "é三c", "é三c", "é三c"}) {
        EXPECT_EQ(text.GetText(), shown);
        Pass(0.1f);
    }
}

TEST_F(ClientUiTest, FlowLightsSweepAtCreationAndThenInTurn) {
    // The sequence names only a, and b is reached through the NextFlow of a.
    tf::Node& row = Show(R"({"components": {"StarFlowLightSequence": {"FlowLights": ["a"]}}, "children": [
        {"name": "a", "components": {"Image": {}, "StarSetFlowLightMaterial": {"NextFlow": "../b"}}},
        {"name": "b", "components": {"StarSetFlowLightMaterial": {}}}]})");
    const auto& first = *row.Child(0)->Get<StarSetFlowLightMaterial>();
    const auto& second = *row.Child(1)->Get<StarSetFlowLightMaterial>();
    EXPECT_TRUE(first.IsStarted() && second.IsStarted());
    Pass(1.9f);
    EXPECT_FALSE(first.IsStarted() || second.IsStarted());
    // A start time of -1 in the material marks a light that is not sweeping.
    EXPECT_EQ(row.Child(0)->Get<tf::Graphic>()->material->GetFloat("_StartTime"), -1);
    ASSERT_TRUE(Await([&] { return first.IsStarted(); }, 0.2f));
    Frames(2);
    // The second light follows the first by more than two and at most four frames.
    EXPECT_FALSE(second.IsStarted());
    Frames(2);
    EXPECT_TRUE(second.IsStarted());
}

TEST_F(ClientUiTest, ATextureScrollsByTheFixedStepEachFrame) {
    tf::Node& node = Make(R"({"components": {"SpriteRenderer": {}, "UVOffset": {"offsetXSpeed": -6, "loop": true}}})");
    Frames(10);
    // With loop set, whole turns are dropped and the sign is kept. A fixed step of 0.02 seconds,
    // for instance, gives 10 * 0.02 * -6 = -1.2, which leaves -0.2.
    EXPECT_NEAR(node.Get<tf::Renderer>()->material->textureOffset.x, -0.2f, 1e-4f);
}

TEST_F(ClientUiTest, TheEffectsShowInThePicture) {
    ASSERT_TRUE(RunLua("GameApp.App.ResMgr:GetSprite('head_1')"));
    Show(R"({"components": {"Image": {"color": "#203040"}}, "children": [
        {"components": {"Rect": {"position": [0, 800], "size": [900, 150]}, "Text": {"text": "Gradient", "fontSize": 140},
            "Gradient_font": {"topColor": "#ffff00", "bottomColor": "#ff0000"}}},
        {"components": {"Rect": {"position": [0, 600], "size": [900, 150]},
            "UnderlineText": {"text": "Underlined", "fontSize": 100, "color": "#00ff00"}}},
        {"components": {"Rect": {"position": [0, 380], "size": [1000, 150]},
            "Text": {"text": "Bent along an arc", "fontSize": 90}, "CircleText": {"radius": 400}}},
        {"components": {"Rect": {"position": [0, 60], "size": [1000, 150]}, "RichTextAlphaAdapter": {},
            "Text": {"text": "Half <color=#00ffffff>faded</color>", "fontSize": 90, "color": "#ffffff80"}}},
        {"components": {"Rect": {"position": [-340, -220], "size": 280}, "CircleImage": {"sprite": "@head_1", "segements": 40}}},
        {"components": {"Rect": {"position": [0, -220], "size": 280}, "CircleImage": {"sprite": "@head_5", "fillPercent": 0.8}}},
        {"components": {"Rect": {"position": [340, -220], "size": 280},
            "CircleImage": {"fill": false, "thickness": 40, "segements": 40, "color": "#ff00ff"}}},
        {"components": {"Rect": {"position": [0, -560], "size": [800, 200]}, "Image": {"color": "#0000a0"},
            "StarSetFlowLightMaterial": {}}},
        {"components": {"Rect": {"position": [0, -800], "size": [900, 100]},
            "Text": {"text": "Typewriter", "fontSize": 90}, "TypewriterEffect": {}}},
        {"components": {"EmptySpriteImage": {}}}]})");
    // The number of frames sets how far the flow light has travelled when the picture is taken;
    // the point at (530, 400) expects the bright band there, while (200, 400) still shows the
    // plain blue.
    Frames(22);
    const tf::Picture picture = Shoot("effects");
    // Halfway between the yellow top and the red bottom lies #ff8000.
    EXPECT_GT(CountColor(picture, {90, 1700, 900, 150}, "#ff8000", 20), 500);
    EXPECT_GT(CountColor(picture, {300, 1480, 480, 45}, "#00ff00"), 480 * 6);
    // This area lies below the text's own rectangle, where only the bent-down beginning of the
    // line can reach.
    EXPECT_GT(CountColor(picture, {150, 1130, 130, 130}, "#ffffff"), 300);
    // Cyan at alpha 80 over the #203040 background mixes to this colour: the red is 32 * (1 - 128
    // / 255), about 16, or 10 in hex.
    EXPECT_GT(CountColor(picture, {500, 950, 300, 150}, "#10979f"), 1000);
    // The ring's centre is at (880, 740), so its hole shows the background, while a point 120
    // pixels to the right falls in the band from 100 to 140.
    EXPECT_TRUE(HasColor(picture, {880, 740}, "#203040"));
    EXPECT_TRUE(HasColor(picture, {1000, 745}, "#ff00ff"));
    EXPECT_TRUE(HasColor(picture, {530, 400}, "#ffa3b7", 15));
    EXPECT_TRUE(HasColor(picture, {200, 400}, "#0000a0"));
    // The empty image is the last child and so the foremost hit, though the samples above show
    // what lies behind it.
    EXPECT_NE(tf::CastRay(kMiddle).at(0).node->Get<EmptySpriteImage>(), nullptr);
}

TEST_F(ClientUiTest, AnEffectIsHiddenUntilPlayedAndReportsWhenItsLastPartHasFinished) {
    Show(R"({"components": {"EffectBase": {}}, "children": [{"components": {"Delay": {"delayTime": 0.5},
        "ParticleSystem": {"rate": 20, "loop": false, "duration": 0.2, "life": 0.5}}}]})");
    ASSERT_TRUE(RunLua(R"(
        effect, ends = it:GetComponent("EffectBase"), 0
        effect:Init(function(node) if node == it then ends = ends + 1 end end))"));
    Pass(2.0f);
    ASSERT_TRUE(RunLua("effect:Play()"));
    // Emission ends at 0.5 + 0.2 = 0.7 seconds, but the last particles live on to about 1.2. The
    // expression below gives the count only while the effect plays, and false otherwise.
    Pass(0.8f);
    EXPECT_EQ(Eval("effect.isPlaying and ends"), "0") << "the delay is over, but its particles are still out";
    EXPECT_TRUE(AwaitLua("ends == 1 and not effect.isPlaying"));

    // A second play must report again, so the end is not noted once for good.
    ASSERT_TRUE(RunLua("effect:Play()"));
    EXPECT_TRUE(AwaitLua("ends == 2"));
}

TEST_F(ClientUiTest, ATextureScrollsByAFixedStepEveryFrame) {
    tf::Node& node = Make(R"({"components": {"SpriteRenderer": {}, "UVAnim": {"xspeed": 2, "yspeed": -1}}})");
    Frames(2);
    const auto offset = [&] { return node.Get<tf::Renderer>()->OwnMaterial()->textureOffset; };
    // Only the difference over ten frames is compared, so the offset reached during the first
    // frames does not matter.
    const tf::Vec2 before = offset();
    Frames(10);
    EXPECT_NEAR(glm::distance(offset() - before, 10 * tf::Time().fixedDelta * tf::Vec2(2, -1)), 0, 1e-4f);
}

}  // namespace
