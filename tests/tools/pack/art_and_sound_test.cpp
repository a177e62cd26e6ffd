/*
 * Checks how the packer turns art and sound sources into pixels, atlas pages and samples. The art
 * tests write SVG sources to a sample content folder and compose them into drawings, then paint
 * these pixel by pixel or lay them out in an atlas. The sound tests read a score's notes directly,
 * or pack a sound and load the clip back from its bundle to measure it.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "platform/assets/shipped.h"
#include "platform/media/audio_clip.h"
#include "tests/tools/pack/sample_content.h"
#include "tools/pack/art/art_library.h"
#include "tools/pack/art/atlas.h"
#include "tools/pack/art/compose.h"
#include "tools/pack/sound/synth.h"

namespace pack {
namespace {

using testing_support::SampleContent;

// The content is local to this call, so what comes back is the drawings alone, without their
// source files.
std::vector<Drawing> Compose(const SampleContent::Sources& sources) {
    const SampleContent content;
    content.Write(sources);
    return ComposeDrawings(ArtLibrary({content.source}), content.source);
}

TEST(Art, VariantsDrawSharedDefinitionsWithTheirOwnParameters) {
    // The raw strings need the delimiter * because url(#paint)" contains the characters that would
    // end a plain one. Nothing uses the group "unused", so its unknown parameter raises no error,
    // and the shared file adds no drawing of its own.
    const std::vector<Drawing> drawings = Compose({
        {"_shared.svg", R"*(<svg><defs><linearGradient id="paint"><stop stop-color="{main}"/></linearGradient>
            <g id="unused" fill="{unknown}"/></defs>
            <table id="colours"><row colour="red" main="#f00"/><row colour="blue" main="#00f"/></table>
            <sprite id="tile" size="2 1" main="#0f0"><rect width="2" height="1" fill="url(#paint)"/></sprite></svg>)*"},
        {"a/plain.svg",
         R"(<svg width="2" height="1" viewBox="0 0 20 10"><rect width="10" height="10" fill="#f00" opacity=".5"/></svg>)"},
        {"a/tiles.svg", R"*(<svg><sprite name="{colour}" like="tile" each="colours"/>
            <sprite name="half" like="red"><draw sprite="tile" transform="translate(1)"/></sprite>
            <sprite name="swapped" like="half" recolour="#f00>#0f0 #0f0>#f00"/>
            <sprite name="second" size="2 1"><rect each="0..1" if="{i}" x="{i}" width="1" height="1" fill="#00f"/></sprite></svg>)*"},
    });
    using Row = std::vector<Picture::Pixel>;
    constexpr Picture::Pixel kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 255}, kNone = {};
    // In "plain" the view box of 20 by 10 shrinks to 2 by 1, so the rect fills one pixel at half
    // opacity. "half" is red with the tile in its own green drawn one pixel to the right.
    // "swapped" exchanges both colours at once; one after the other would leave everything red.
    // "second" skips i = 0 by its "if".
    const std::map<std::string, Row> expected = {{"plain", {{255, 0, 0, 128}, kNone}},
                                                 {"red", {kRed, kRed}},
                                                 {"blue", {kBlue, kBlue}},
                                                 {"half", {kRed, kGreen}},
                                                 {"swapped", {kGreen, kRed}},
                                                 {"second", {kNone, kBlue}}};
    std::map<std::string, Row> drawn;
    for (const Drawing& drawing : drawings) {
        Canvas canvas(drawing.width, drawing.height);
        canvas.Draw(drawing, 0, 0, 1);
        drawn[drawing.name] = canvas.ToPicture().pixels;
    }
    EXPECT_EQ(drawn, expected);
}

TEST(Art, SpritesThatOverflowAPageGoToTheNextAndLargeOnesToTheirOwn) {
    // Two sprites of 1100 do not fit on one page, so the second opens a_page1 and "small" goes to
    // its right: 2 + 1100 + 4 = 1106, with 2 pixels of space around each sprite.
    const auto entries = MakeAtlas("a", Compose({{"a.svg", R"(<svg><sprite name="big{i}" each="1..2" size="1100"/>
        <sprite name="small" size="8 4" pivot="0 1" border="1 2 3 4" ppu="50"/><sprite name="wide" size="3000 1"/></svg>)"}}));
    std::map<std::string, std::string> files;
    for (const auto& [path, bytes] : entries) files[path] = bytes;
    EXPECT_EQ(Json::parse(files["small.sprite"]), Json::parse(R"({"texture": "@a_page1", "rect": [1106, 2, 8, 4],
        "pivot": [0, 1], "border": [1, 2, 3, 4], "pixelsPerUnit": 50})"));
    EXPECT_EQ(Json::parse(files["big1.sprite"])["texture"], "@a_page0");
    EXPECT_EQ(Json::parse(files["wide.sprite"])["texture"], "@wide");
    // A missing page gives an empty string here, which fails the check for the PNG signature.
    for (const char* page : {"a_page0.png", "a_page1.png", "wide.png"}) EXPECT_TRUE(files[page].starts_with("\x89PNG"));
}

TEST(Sound, NotesFollowTheTempoWithRestsHoldsAndChords) {
    // At tempo 120 a beat lasts 0.5 seconds, so at=2 starts at 1. The four steps are a note, a
    // rest, a chord and a hold that doubles the chord to 1 second; the repeat follows 2 seconds
    // later, at 3. The # after a space begins a comment, but the one in C#5 does not.
    const Score score = ReadScores("sound a tempo=120 # slow\n pad A4 . | Bb3+C#5 - step=1 at=2 repeat=2")[0];
    // Three notes, played twice. The loop below indexes the notes, so a wrong count has to stop
    // the test here.
    ASSERT_EQ(score.notes.size(), 6u);
    const double expected[][3] = {{1, 0.5, 440}, {2, 1, 233.08}, {2, 1, 554.37}, {3, 0.5, 440}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_DOUBLE_EQ(score.notes[i].start, expected[i][0]);
        EXPECT_DOUBLE_EQ(score.notes[i].length, expected[i][1]);
        EXPECT_NEAR(score.notes[i].pitch.from, expected[i][2], 0.01);
    }
}

TEST(Sound, APackedSoundHasItsPitchAndVolumeAndALoopJoinsWithoutAClick) {
    const SampleContent content;
    content.Pack({{"sounds/a.sound",
                   "sound a volume=0.5\n sine A3 len=1\nsound high like=a transpose=12\n"
                   "sound tune loop=0.5 reverb=0.5\n pad A2 at=0.2 len=0.6"}});
    const auto bundles = tf::OpenShipped(content.packed, "sounds");
    const std::vector<int16_t> high = bundles.back()->Load<tf::AudioClip>("high")->samples;
    int rises = 0;
    // Each upward crossing of zero is one period. A3 is 220 Hz, and twelve semitones up make it
    // 440, which gives 220 periods in half a second.
    for (size_t i = 1; i < kSampleRate / 2; ++i) rises += high[i - 1] < 0 && high[i] >= 0;
    EXPECT_NEAR(rises, 220, 1);
    // The volume of 0.5 is inherited from "a" along with its notes.
    EXPECT_NEAR(std::ranges::max(high), INT16_MAX / 2, 200);

    const auto tune = bundles.back()->Load<tf::AudioClip>("tune");
    EXPECT_EQ(tune->Seconds(), 0.5f);
    // The note starts later than the loop does, so sound in the first sample must be the tail from
    // beyond the loop's end, folded back to its start.
    EXPECT_NE(tune->samples.front(), 0);
    EXPECT_NEAR(tune->samples.front(), tune->samples.back(), 1000);
    EXPECT_THROW(tf::AudioClip::Decode({"x.wav", "RIFF and nothing else"}), std::runtime_error);
}

}  // namespace
}  // namespace pack
