/*
 * Checks text from layout to pixels. Some tests call LayOutText or MeasureText directly and
 * examine carets, quads and colours; others show a TextMesh and count pixels. The last ones watch
 * the glyph sheet, which texts share: how it fills up, and how glyphs prepared ahead are placed
 * once a layout looks for them.
 */
#include "platform/base/text.h"

#include <gmock/gmock.h>

#include "platform/render/text/glyph_sheet.h"
#include "platform/render/text/text_mesh.h"
#include "tests/platform/render/render_fixture.h"

namespace tf {
namespace {

using Text = RenderTest;

float WidthOf(std::string_view text, TextStyle style = {}) {
    // Without wrapping, the width of 0 passed below does not break the text.
    style.wrap = false;
    return MeasureText(text, style, 0).x;
}

// The text with a "|" wherever the layout starts a new line.
std::string Lines(std::string_view text, const TextStyle& style, const Rect& box) {
    // One entry per character instead of per byte, to match the carets.
    const std::u32string codes = ToCodePoints(text);
    const std::vector<Vec2> carets = LayOutText(text, style, box).carets;
    std::u32string result;
    // There is one caret more than characters: the last one stands after the text, so it can add a
    // "|" after a final line break but no character.
    for (size_t i = 0; i < carets.size(); ++i) {
        if (i > 0 && carets[i].y != carets[i - 1].y) result += U'|';
        if (i + 1 < carets.size()) result += codes[i];
    }
    return ToUtf8(result);
}

TEST_F(Text, WrapsAtTheBestPlace) {
    const struct {
        const char* text;
        const char* asWideAs;
        const char* lines;
    } cases[] = {
        {"one two three", "one two", "one two |three"},
        {"one two", "one two", "one two"},
        {"one   two", "one t", "one   |two"},
        {"oooooooo", "ooo", "ooo|ooo|oo"},
        {"oo", "", "o|o"},
        {"a\n\nb\n", "wide", "a\n|\n|b\n|"},
        {"错误信息。好", "错误", "错误|信|息。|好"},
        {"", "", ""},
    };
    // Boxes are measured in text, so the cases hold for any font. A line as wide as its box still
    // fits, spaces at a break hang over the edge, and a line takes at least one character even at
    // width 0. The full stop 。 may not begin a line, so it takes 息 down with it.
    for (const auto& [text, asWideAs, lines] : cases) EXPECT_EQ(Lines(text, {}, {0, 0, WidthOf(asWideAs), 0}), lines);
    EXPECT_EQ(Lines("one two", {.wrap = false}, {}), "one two");
    // Two and a half lines high: the third line does not fit whole and is dropped.
    EXPECT_EQ(Lines("oooooo", {.truncate = true}, {0, 0, WidthOf("oo"), 2.5f * Font::Default()->LineHeight(32)}),
              "oo|oo");
}

TEST_F(Text, HasAQuadForEachCharacterButNoneForTags) {
    // A space and an invalid byte each get a quad, a line break none. Tags ignore case; one that
    // is unknown, unfinished, unopened or has a bad colour is drawn as plain characters.
    const std::pair<const char*, size_t> cases[] = {
        {"a é中", 4}, {"a\nb", 2},  {"<b>a</B><color=#ff0000>b</color>", 2},
        {"1<2>0", 5}, {"</b>", 4},  {"<color=#zz>", 11},
        {"<b", 2},    {"a\xff", 2},
    };
    for (const auto& [text, quads] : cases) EXPECT_EQ(LayOutText(text, {}, {}).mesh.vertices.size(), 4 * quads) << text;
    EXPECT_EQ(LayOutText("<b>", {.richText = false}, {}).mesh.vertices.size(), 12u);
    EXPECT_GT(WidthOf("<b>wide</b>"), WidthOf("wide"));
}

TEST_F(Text, ColourTagsNestAndOnlyEightDigitsBringTheirOwnAlpha) {
    const Mesh mesh =
        LayOutText("<color=#FF0000>a<color=#00ff0040>b</color>c</color>d", {.color = {0, 0, 1, 0.2f}}, {}).mesh;
    // The style's alpha of 0.2 is 51 of 255 and also applies under six-digit tags; the eight-digit
    // one brings 0x40, which is 64. After each closing tag the colour around it returns.
    const Color32 expected[] = {{255, 0, 0, 51}, {0, 255, 0, 64}, {255, 0, 0, 51}, {0, 0, 255, 51}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(mesh.vertices.at(4 * i).color, expected[i]) << i;
}

TEST_F(Text, IsAlignedInItsBox) {
    const Vec2 size = MeasureText("word", {}, 500);
    const auto start = [](TextAnchor anchor) {
        return LayOutText("word", {.alignment = anchor}, {10, 20, 500, 300}).carets.front();
    };
    // The first caret is at the lower left of the line. The box reaches from 10 to 510 and from 20
    // to 320, and its centre is (260, 170).
    EXPECT_EQ(start(TextAnchor::UpperLeft), Vec2(10, 320 - size.y));
    EXPECT_EQ(start(TextAnchor::MiddleCenter), Vec2(260, 170) - size / 2.0f);
    EXPECT_EQ(start(TextAnchor::LowerRight), Vec2(510 - size.x, 20));
}

TEST_F(Text, ShowsInTheWorldWithFallbackGlyphsAndFadesAsAWhole) {
    auto& label = Node::Create("label").Add<TextMesh>();
    label.text = "Sweet <b>Trefoil</b> ★\n<color=#ff0000ff>一</color>\nПривет 한글";
    const Picture picture = Shoot();
    EXPECT_GT(CountColor(picture, {0, 230, 400, 60}, "#ffffff"), 1000);
    // This character is one long stroke, which the box for a missing glyph is not.
    int longestRow = 0;
    for (float y = 170; y < 230; ++y)
        longestRow = std::max(longestRow, CountColor(picture, {170, y, 60, 1}, "#ff0000"));
    EXPECT_GT(longestRow, 38);

    // Fades even the tag with its own full alpha, so no pure red may remain.
    label.color.a = 0.5f;
    EXPECT_EQ(CountColor(Shoot(), {0, 0, 400, 400}, "#ff0000"), 0);
    label.text.clear();
    EXPECT_EQ(CountColor(Shoot(), {0, 0, 400, 400}, "#000000"), 400 * 400);
}

TEST_F(Text, StaysAsItWasWhenOtherTextsFillTheGlyphSheet) {
    Node::Create("label").Add<TextMesh>().text = "Keep";
    const Picture before = Shoot();
    const auto firstSheet = LayOutText("a", {}, {}).texture;
    TextLayout last;
    for (int size = 390; size < 400; ++size) last = LayOutText("ABCDEFGHIJKLMNOP", {.fontSize = size}, {});
    // Makes sure that a new sheet was really begun; otherwise the comparison at the end would
    // prove nothing.
    ASSERT_NE(last.texture, firstSheet);
    // Opposite corners of each quad: every glyph must have found a place with some width on the
    // sheet.
    for (size_t i = 0; i < last.mesh.vertices.size(); i += 4) {
        EXPECT_GT(last.mesh.vertices[i + 2].uv.x, last.mesh.vertices[i].uv.x);
    }
    EXPECT_TRUE(Shoot().pixels == before.pixels);
}

// Glyphs drawn ahead are placed in the order in which texts first need them, as if none had been: the texts drawn
// before keep their places on the sheet.
TEST_F(Text, PreparedGlyphsLeaveTheSheetAsItWouldBe) {
    Font& font = *Font::Default();
    GlyphSheet plain;
    GlyphSheet prepared;
    // The y of this size is never looked up below, so it must leave no trace on the sheet. The
    // lookups also come in another order and include glyphs that were not prepared.
    for (const char32_t code : std::u32string_view(U"xyz")) prepared.Prepare(font, code, 40, false);
    prepared.Prepare(font, U'w', 41, false);
    prepared.Prepare(font, U'y', 40, true);
    const struct {
        char32_t code;
        int size;
        bool bold;
    } found[] = {{U'z', 40, false}, {U'w', 40, false}, {U'x', 40, true},
                 {U'w', 41, false}, {U'y', 40, true},  {U'x', 40, false}};
    for (const auto& [code, size, bold] : found) {
        const auto expected = plain.Find(font, code, size, bold);
        const auto glyph = prepared.Find(font, code, size, bold);
        ASSERT_TRUE(expected && glyph);
        EXPECT_EQ(glyph->uv, expected->uv) << static_cast<int>(code);
        EXPECT_EQ(glyph->area, expected->area) << static_cast<int>(code);
    }
    EXPECT_TRUE(prepared.GetTexture()->Pixels().pixels == plain.GetTexture()->Pixels().pixels);
}

// A text prepared ahead draws the glyphs that its layout then finds, styled by its tags, and none for a line break.
TEST_F(Text, PreparedTextDrawsTheGlyphsThatItsLayoutFinds) {
    GlyphSheet& sheet = GlyphSheet::Current();
    // Starts from an empty sheet, since glyphs already placed by other texts would not be left
    // waiting.
    sheet = GlyphSheet();
    const std::string_view text = "a<b>b</b>\n<color=red>a</color>";
    const TextStyle style{.fontSize = 37};
    PrepareText(text, style);
    // The plain a and the bold b. The second a differs only in colour, which needs no glyph of its
    // own.
    EXPECT_EQ(sheet.Waiting(), 2u);
    LayOutText(text, style, {0, 0, 400, 200});
    EXPECT_EQ(sheet.Waiting(), 0u);
}

}  // namespace
}  // namespace tf
