/*
 * Builds the tool widgets on Dear ImGui, which does the placing, clicking and clipping, while
 * labels and titles come from the game's own text layout. A clickable widget first takes its room
 * as an item; its fill and label are then drawn over that last item, so no other item may come in
 * between. Widgets are told apart by a count that starts anew in each window or scroll area.
 * Layouts and measurements are kept under a key made of their inputs, and BeginFrame drops those
 * the last frame did not use.
 */
#include "platform/ui/gui/gui.h"

#include <array>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/base/log.h"

namespace tf {
namespace {

constexpr float kToggleHeight = 30.0f;
constexpr float kTitleHeight = 30.0f;
constexpr float kTextMargin = 4.0f;
constexpr float kRounding = 6.0f;
constexpr Color kToggleOn{0.1f, 0.26f, 0.5f, 1.0f};
constexpr Color kToggleOff{1.0f, 1.0f, 1.0f, 0.06f};
constexpr Color kPressedShade{0.75f, 0.75f, 0.75f, 1.0f};

ImVec2 ToIm(Vec2 vector) {
    return {vector.x, vector.y};
}

Vec2 FromIm(ImVec2 vector) {
    return {vector.x, vector.y};
}

ImU32 ToIm(Color32 color) {
    return IM_COL32(color.r, color.g, color.b, color.a);
}

Rect LastItem() {
    return Rect::Between(FromIm(ImGui::GetItemRectMin()), FromIm(ImGui::GetItemRectMax()));
}

void FillLastItem(Color color) {
    if (!ImGui::IsItemVisible()) return;
    const Color32 shown = ToColor32(ImGui::IsItemActive() ? color * kPressedShade : color);
    ImGui::GetWindowDrawList()->AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), ToIm(shown), kRounding);
}

TextStyle PlainStyle(TextAnchor alignment) {
    TextStyle style;
    style.fontSize = Gui::kFontSize;
    style.alignment = alignment;
    return style;
}

template <class T>
void AppendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string KeyOf(const std::string& text, const TextStyle& style, Vec2 size) {
    std::string key;
    // The fields go in one by one, as a whole struct would bring its padding bytes into the key.
    // They have fixed sizes and stand before the text, so no text can be mistaken for them.
    AppendBytes(key, style.font.get());
    AppendBytes(key, style.fontSize);
    AppendBytes(key, style.color);
    AppendBytes(key, style.alignment);
    AppendBytes(key, style.lineSpacing);
    AppendBytes(key, std::array{style.bold, style.richText, style.wrap, style.truncate});
    AppendBytes(key, size);
    return key + text;
}

}  // namespace

Rect Gui::Window(const std::string& id, const std::string& title, Rect area, const Body& body) {
    ImGui::SetNextWindowPos(ToIm(area.Min()));
    ImGui::SetNextWindowSize(ToIm(area.Size()));
    ImGui::Begin(id.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
    RunBody(body);
    WriteLine(title, PlainStyle(TextAnchor::MiddleCenter), {area.x, area.y, area.width, kTitleHeight});

    // The press names the window, and later frames with the button held move the answer by the
    // mouse's step: at x 100 and a step of 5 it is 105. The new place shows once the caller passes
    // it back.
    if (!ImGui::IsMouseDown(0)) {
        draggedWindow_.clear();
    } else if (draggedWindow_ == id) {
        area.x += ImGui::GetIO().MouseDelta.x;
        area.y += ImGui::GetIO().MouseDelta.y;
    } else if (ImGui::IsMouseClicked(0) && ImGui::IsWindowHovered()) {
        // A press on one of the body's widgets has made that widget active by now, and the library
        // then does not count the window as hovered, so such a press starts no drag.
        draggedWindow_ = id;
    }
    ImGui::End();
    return area;
}

void Gui::ScrollArea(const std::string& id, float height, Vec2& position, bool alwaysShowBar, const Body& body) {
    ImGui::BeginChild(id.c_str(), {0.0f, height}, true, alwaysShowBar ? ImGuiWindowFlags_AlwaysVerticalScrollbar : 0);
    // What the caller was last told shows whether it has asked for another position since.
    float* told = ImGui::GetStateStorage()->GetFloatRef(ImGui::GetID("told"));
    // The library scrolls at the next frame. At scroll 0 with 120 the most, a caller's 200 asks
    // for 120, `position` reads 0 once more, and the next frame answers 120.
    if (position.y != *told) ImGui::SetScrollY(std::min(position.y, ImGui::GetScrollMaxY()));
    position.y = *told = ImGui::GetScrollY();
    RunBody(body);
    ImGui::EndChild();
}

bool Gui::Button(const std::string& label, Vec2 size, const GuiButtonStyle& style) {
    const bool clicked = Clickable(size);
    FillLastItem(style.background);
    TextStyle text = PlainStyle(TextAnchor::MiddleCenter);
    text.fontSize = style.fontSize;
    text.color = style.text;
    WriteLine(label, text, LastItem());
    return clicked;
}

bool Gui::Toggle(const std::string& label, bool on, float width, TextAnchor alignment) {
    on ^= Clickable({width, kToggleHeight});
    FillLastItem(on ? kToggleOn : kToggleOff);
    WriteLine(label, PlainStyle(alignment), LastItem());
    return on;
}

bool Gui::RowToggle(const std::string& label, bool on, float height) {
    on ^= Clickable({0.0f, height});
    FillLastItem(on ? kToggleOn : kToggleOff);
    Write(label, RowStyle(), RowTextBox(LastItem()));
    return on;
}

float Gui::RowHeight(const std::string& label, float width) {
    return std::max(kToggleHeight, MeasureText(label, RowStyle(), RowTextBox({0.0f, 0.0f, width, 0.0f}).width).y);
}

Rect Gui::RowTextBox(const Rect& row) {
    return {row.x + kTextMargin, row.y, row.width - 2.0f * kTextMargin, row.height};
}

TextStyle Gui::RowStyle() {
    TextStyle style = PlainStyle(TextAnchor::MiddleLeft);
    style.wrap = true;
    return style;
}

void Gui::Label(const std::string& text, float width, TextAnchor alignment) {
    const TextStyle style = PlainStyle(alignment);
    width = Resolved({width, 0.0f}).x;
    ImGui::Dummy({width, Measured(text, style, width).y});
    Write(text, style, LastItem());
}

void Gui::TextField(std::string& text, float height) {
    ImGui::PushID(widgetCount_++);
    // Centres the line: a height of 40 with a font of 26 leaves 7 above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {kTextMargin, (height - ImGui::GetFontSize()) * 0.5f});
    ImGui::SetNextItemWidth(Room().x);
    ImGui::InputText("##text", &text);
    ImGui::PopStyleVar();
    ImGui::PopID();
}

void Gui::Space(float height) {
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + height);
}

void Gui::SameLine(float widthLeft) {
    ImGui::SameLine();
    // With 300 left and 100 to keep, the cursor moves on by 200; it does not move back where less
    // is left.
    if (widthLeft > 0.0f) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(Room().x - widthLeft, 0.0f));
}

void Gui::SkipToBottom(float heightLeft) {
    Space(std::max(Room().y - heightLeft, 0.0f));
}

Vec2 Gui::Room() const {
    return FromIm(ImGui::GetContentRegionAvail());
}

void Gui::BeginFrame() {
    for (auto* kept : {&layouts_, &measures_}) {
        // The erasing comes first, while the marks still tell of the last frame; clearing them
        // first would drop every entry.
        std::erase_if(*kept, [](const auto& entry) { return !entry.second.used; });
        for (auto& [key, entry] : *kept) entry.used = false;
    }
}

// An exception must not leave a window open.
void Gui::RunBody(const Body& body) {
    // A scroll area counts from 0 as well, so the ids of the widgets after it do not depend on how
    // many it holds.
    const int outerCount = std::exchange(widgetCount_, 0);
    Guarded("a GUI window", body);
    widgetCount_ = outerCount;
}

Vec2 Gui::Resolved(Vec2 size) const {
    for (int axis = 0; axis < 2; ++axis) {
        // With 300 left, 0 gives 300 and -50 gives 250. The lower limit of 1 is there because the
        // library's invisible button refuses a size of 0.
        if (size[axis] <= 0.0f) size[axis] = std::max(size[axis] + Room()[axis], 1.0f);
    }
    return size;
}

bool Gui::Clickable(Vec2 size) {
    // The id is the widget's place in the order, so a press is followed across frames as long as
    // the same number of widgets comes before.
    ImGui::PushID(widgetCount_++);
    const bool clicked = ImGui::InvisibleButton("", ToIm(Resolved(size)));
    ImGui::PopID();
    return clicked;
}

// Texts are laid out with the game's fonts, which have every size and script, and only drawn through the library. A
// text is laid out once for as long as it is drawn in every frame, with the same style and size.
void Gui::Write(const std::string& text, const TextStyle& style, const Rect& box) {
    // A text out of view does not mark its layout as used, so the layout can go at the next
    // BeginFrame.
    if (text.empty() || !ImGui::IsRectVisible(ToIm(box.Min()), ToIm(box.Max()))) return;
    const TextLayout& layout = LaidOut(text, style, box.Size());
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.PushTextureID(layout.texture.get());
    // Each glyph is four vertices, of which the first and third are opposite corners. The layout's
    // y grows upwards from the box's top: at box.y 100 a y of -20 lands on 120. So `from` is the
    // lower corner on the screen, and the visibility test swaps the two heights.
    for (size_t first = 0; first < layout.mesh.vertices.size(); first += 4) {
        const Vertex& low = layout.mesh.vertices[first];
        const Vertex& high = layout.mesh.vertices[first + 2];
        const ImVec2 from(box.x + low.position.x, box.y - low.position.y);
        const ImVec2 to(box.x + high.position.x, box.y - high.position.y);
        if (!ImGui::IsRectVisible({from.x, to.y}, {to.x, from.y})) continue;
        list.PrimReserve(6, 4);
        list.PrimRectUV(from, to, {low.uv.x, 1.0f - low.uv.y}, {high.uv.x, 1.0f - high.uv.y}, ToIm(low.color));
    }
    list.PopTextureID();
}

const TextLayout& Gui::LaidOut(const std::string& text, const TextStyle& style, Vec2 size) {
    const auto [kept, added] = layouts_.try_emplace(KeyOf(text, style, size));
    kept->second.used = true;
    if (added) kept->second.layout = LayOutText(text, style, {0.0f, -size.y, size.x, size.y});
    return kept->second.layout;
}

Vec2 Gui::Measured(const std::string& text, const TextStyle& style, float width) {
    const auto [kept, added] = measures_.try_emplace(KeyOf(text, style, {width, 0.0f}));
    kept->second.used = true;
    if (added) kept->second.size = MeasureText(text, style, width);
    return kept->second.size;
}

// A centred line shrinks to fit its box; one that starts at the left is cut off. A box no wider than its margins
// shows nothing.
void Gui::WriteLine(const std::string& text, TextStyle style, const Rect& box) {
    const Rect inner{box.x + kTextMargin, box.y, box.width - 2.0f * kTextMargin, box.height};
    if (!(inner.width > 0.0f)) return;
    style.wrap = false;
    style.truncate = true;
    if (style.alignment == TextAnchor::MiddleCenter) {
        // A size of 30 whose text is 400 wide in a room of 300 becomes 22, as 22.5 is cut down
        // rather than rounded.
        const float width = Measured(text, style, 0.0f).x;
        if (width > inner.width)
            style.fontSize = static_cast<int>(static_cast<float>(style.fontSize) * inner.width / width);
    }
    Write(text, style, inner);
}

}  // namespace tf
