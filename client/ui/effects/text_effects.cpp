/*
 * Reworks text and its glyphs: some parts rewrite the string, others move, recolour or add
 * vertices of the finished mesh. The parts that handle single glyphs count on four vertices for
 * each, with 0 and 2 at opposite corners. The typewriter takes the words from its text component
 * and puts them back a character at a time, so it must take them before it blanks the text.
 */
#include "client/ui/effects/text_effects.h"

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/scene/world.h"

namespace {

constexpr size_t kQuad = 4;
// The underline's thickness, and how far it reaches past the text, in font sizes.
constexpr float kUnderlineWeight = 0.15f;

// Searches a lower-case copy and edits the original at the same offsets, which stay right because
// two digits replace two. Alpha 80 turns #FF0000FF into #FF000080; a colour of six digits is left
// alone.
std::string WithTagAlpha(std::string text, std::string_view alpha) {
    constexpr std::string_view kTag = "<color=#";
    constexpr size_t kDigits = 8;
    const std::string lower = tf::ToLower(text);
    for (size_t tag = lower.find(kTag); tag != std::string::npos; tag = lower.find(kTag, tag + 1)) {
        const size_t end = lower.find_first_not_of("0123456789abcdef", tag + kTag.size());
        if (end == tag + kTag.size() + kDigits && lower[end] == '>')
            text.replace(end - alpha.size(), alpha.size(), alpha);
    }
    return text;
}

}  // namespace

void RichTextAlphaAdapter::OnEnable() {
    if (!Txt) Txt = node().Get<tf::Text>();
    if (!Txt) return;
    Txt->meshInvalidated.Add(this, [this] { OnVertDirty(); });
    OnVertDirty();
}

void RichTextAlphaAdapter::OnDisable() {
    if (Txt) Txt->meshInvalidated.Remove(this);
}

// Setting the text leads here once more, and then there is nothing left to change.
void RichTextAlphaAdapter::OnVertDirty() {
    Txt->SetText(WithTagAlpha(Txt->GetText(), GetHexAlpha()));
}

std::string RichTextAlphaAdapter::GetHexAlpha() const {
    constexpr float ColorMax = 255.0f;
    // Cut, not rounded: 0.5 gives 127.5, then 127, then 7f.
    return fmt::format("{:02x}", static_cast<int>(tf::Clamp01(Txt->GetColor().a) * ColorMax));
}

void Gradient_font::ApplyGradient(std::span<tf::Vertex> vertexList) const {
    if (vertexList.empty()) return;
    const auto [lowest, highest] =
        std::ranges::minmax(vertexList, {}, [](const tf::Vertex& v) { return v.position.y; });
    const float height = highest.position.y - lowest.position.y;
    const tf::Color32 bottom = tf::ToColor32(bottomColor);
    const tf::Color32 top = tf::ToColor32(topColor);
    for (tf::Vertex& vertex : vertexList) {
        // Heights are taken over the whole list, so several lines share one gradient. With y from
        // -10 to 10, a vertex at 0 gets 0.5; if all are level, each gets 0, the bottom colour.
        const float t = height > 0.0f ? tf::Clamp01((vertex.position.y - lowest.position.y) / height) : 0.0f;
        const auto mix = [t](float from, float to) { return static_cast<uint8_t>(tf::Lerp(from, to, t)); };
        vertex.color = {mix(bottom.r, top.r), mix(bottom.g, top.g), mix(bottom.b, top.b), mix(bottom.a, top.a)};
    }
}

void UnderlineText::Fields(tf::FieldList& fields) {
    Text::Fields(fields);
    fields("UnderLineDistance", UnderLineDistance);
}

void UnderlineText::PopulateMesh(tf::Mesh& toFill) {
    Text::PopulateMesh(toFill);
    const auto characters = std::ranges::count_if(tf::ToCodePoints(GetText()), [](char32_t c) { return c != U'\n'; });
    // Each character but a line break must have its quad, so three letters on two lines need 12
    // vertices; with fewer, no underline is added.
    if (toFill.vertices.size() < kQuad * static_cast<size_t>(characters) || toFill.Extent().width <= 0.0f) return;

    const tf::TextLayout underscore = tf::LayOutText("_", Style(), rect().Area());
    if (underscore.mesh.vertices.size() < kQuad) return;
    // The underscore may have been the glyph that began a new sheet.
    if (underscore.texture.get() != MainTexture()) Text::PopulateMesh(toFill);
    AddUnderline(toFill, toFill.Extent(), underscore.mesh.vertices);
}

void UnderlineText::AddUnderline(tf::Mesh& vh, const tf::Rect& textBox, std::span<const tf::Vertex> underscore) const {
    const auto size = static_cast<float>(FontSize());
    const float weight = kUnderlineWeight * size;
    // At size 20 the weight is 3: the line starts 3 left of the text, is 6 wider and 3 high.
    const tf::Rect line{textBox.x - weight, textBox.y - UnderLineDistance * size, textBox.width + 2 * weight, weight};
    // Only the glyph's middle is stretched: its soft ends would grow with the line.
    const tf::Rect glyph = tf::Rect::Between(underscore[0].uv, underscore[2].uv);
    vh.AddQuad(tf::MakeQuad(line, {glyph.Center().x, glyph.y, 0.0f, glyph.height}, tf::ToColor32(GetColor())));
}

void CircleText::ModifyMesh(tf::Mesh& vh) {
    if (radius == 0) return;
    const auto r = static_cast<float>(radius);
    for (size_t first = 0; first + kQuad <= vh.vertices.size(); first += kQuad) {
        const std::span quad = std::span(vh.vertices).subspan(first, kQuad);
        const tf::Vec2 center((quad[0].position + quad[2].position) * 0.5f);
        // The distance along the line becomes arc length. At radius 100 and spaceCoff 1, a glyph
        // at x = 50 turns by 0.5 radians, and its centre lands near x = 48, about 12 lower.
        const float clockwise = spaceCoff * center.x / r;
        const tf::Vec2 up(std::sin(clockwise), std::cos(clockwise));
        const tf::Vec2 right(up.y, -up.x);
        // The circle's centre lies r below the glyph's own height, so a glyph at x = 0 stays where
        // it is.
        const tf::Vec2 place = up * r + tf::Vec2(0.0f, center.y - r);
        for (tf::Vertex& vertex : quad) {
            const tf::Vec2 offset = tf::Vec2(vertex.position) - center;
            vertex.position = tf::Vec3(place + right * offset.x + up * offset.y, vertex.position.z);
        }
    }
}

bool TypewriterEffect::OnMessage(std::string_view method, const std::string& argument) {
    if (method != "StartEffect") return false;
    StartEffect(argument);
    return true;
}

void TypewriterEffect::OnEnable() {
    timer_ = 0.0f;
    TakeWords();
    myText_->SetText("");
}

void TypewriterEffect::OnDisable() {
    Stop();
    if (myText_) myText_->SetText("");
}

void TypewriterEffect::StartEffect(const std::string&) {
    // Takes whatever the text holds now, so new words must be set before this call; the argument
    // is not used.
    TakeWords();
    OnStartWriter();
}

void TypewriterEffect::OnStartWriter() {
    if (!isActive_) return;
    timer_ += tf::Time().delta;
    myText_->node().SetActive(true);
    // charsPerSecond is compared with the seconds passed, so 0.2 shows a character about every 0.2
    // s, and at most one a call.
    if (timer_ < charsPerSecond) return;
    timer_ = 0.0f;
    // With 3 characters, steps 1 to 3 show them and step 4 finishes.
    if (++currentPos_ > words_.size()) return OnFinish();
    myText_->SetText(tf::ToUtf8(words_.substr(0, currentPos_)));
}

void TypewriterEffect::OnFinish() {
    Stop();
    myText_->SetText(tf::ToUtf8(words_));
}

void TypewriterEffect::TakeWords() {
    myText_ = node().Get<tf::Text>();
    // Code points, not bytes, so that cutting the words short never splits a character's UTF-8
    // bytes.
    words_ = tf::ToCodePoints(myText_->GetText());
    isActive_ = true;
}

void TypewriterEffect::Stop() {
    isActive_ = false;
    currentPos_ = 0;
    timer_ = 0.0f;
}
