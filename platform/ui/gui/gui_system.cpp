// Runs Dear ImGui for the GUI components: feeds it the input and draws its triangles in the overlay.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/host/device.h"
#include "platform/host/input.h"
#include "platform/host/screen.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/ui/gui/gui.h"
#include "platform/ui/input/ray_caster.h"

namespace tf {
namespace {

constexpr float kScrollbarWidth = 30.0f;
constexpr float kFieldFontSize = 26.0f;  // twice the size that the library's pixel font is drawn for
constexpr float kNotchesPerWheelUnit = 10.0f;
// The library does not accept a frame that takes no time.
constexpr float kShortestFrame = 0.0001f;

constexpr std::pair<ImGuiKey, Key> kKeys[] = {
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Return},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
};

// The library counts from the top of the screen.
Vec2 Flipped(float x, float y) {
    // Its own inverse, so it serves both ways: on a screen 1920 high, 100 becomes 1820 and 1820
    // becomes 100.
    return {x, Screen::Size().y - y};
}

Vertex ToVertex(const ImDrawVert& vertex) {
    const auto channel = [&](int shift) { return static_cast<uint8_t>(vertex.col >> shift); };
    return {
        Vec3(Flipped(vertex.pos.x, vertex.pos.y), 0.0f),
        {vertex.uv.x, 1.0f - vertex.uv.y},
        {channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT), channel(IM_COL32_A_SHIFT)}};
}

Mesh MeshOf(const ImDrawList& source, const ImDrawCmd& command) {
    Mesh mesh;
    // The indices count from VtxOffset, which the constructor's backend flag allows the library to
    // use. Each index gets a vertex of its own, so the new indices simply count up and the mesh
    // holds just what this command uses.
    for (unsigned i = 0; i < command.ElemCount; ++i) {
        const unsigned index = command.VtxOffset + source.IdxBuffer[static_cast<int>(command.IdxOffset + i)];
        mesh.vertices.push_back(ToVertex(source.VtxBuffer[static_cast<int>(index)]));
        mesh.indices.push_back(i);
    }
    return mesh;
}

// The part of the clip rectangle that the command reaches, in the library's coordinates; nothing when it stays inside.
std::optional<ImVec4> Overhang(const ImDrawList& source, const ImDrawCmd& command) {
    // Starts inside out, so that the first point sets all four sides. With no elements it stays
    // so, passes the test below as inside, and yields nothing.
    ImVec4 bounds(INFINITY, INFINITY, -INFINITY, -INFINITY);
    for (unsigned i = 0; i < command.ElemCount; ++i) {
        const unsigned index = command.VtxOffset + source.IdxBuffer[static_cast<int>(command.IdxOffset + i)];
        const ImVec2 point = source.VtxBuffer[static_cast<int>(index)].pos;
        bounds = {std::min(bounds.x, point.x), std::min(bounds.y, point.y), std::max(bounds.z, point.x),
                  std::max(bounds.w, point.y)};
    }
    const ImVec4& clip = command.ClipRect;
    if (bounds.x >= clip.x && bounds.y >= clip.y && bounds.z <= clip.z && bounds.w <= clip.w) return std::nullopt;
    return ImVec4(std::max(bounds.x, clip.x), std::max(bounds.y, clip.y), std::min(bounds.z, clip.z),
                  std::min(bounds.w, clip.w));
}

// A mask costs the rasteriser its area twice, so only a command that reaches out of its clip rectangle gets one, as
// small as the part of the rectangle that the command covers.
void DrawCommand(const ImDrawList& source, const ImDrawCmd& command, DrawList& list) {
    const std::optional<ImVec4> clip = Overhang(source, command);
    // The command lies wholly outside: bounds from 400 to 500 against a clip from 0 to 300 give a
    // left edge of 400 and a right one of 300.
    if (clip && (clip->x >= clip->z || clip->y >= clip->w)) return;
    Paint paint;
    paint.texture = static_cast<const Texture*>(command.TextureId);
    if (!clip) return list.Draw(MeshOf(source, command), Mat4(1.0f), paint);
    Mesh window;
    // Turning over swaps top and bottom, so the lower edge `w` goes with the first corner. On a
    // screen 1000 high, a clip from y 100 to 400 becomes 600 to 900.
    window.AddQuad(MakeQuad(Rect::Between(Flipped(clip->x, clip->w), Flipped(clip->z, clip->y))));
    list.PushMask(window, Mat4(1.0f));
    list.Draw(MeshOf(source, command), Mat4(1.0f), paint);
    list.PopMask();
}

void ApplyStyle(ImGuiStyle& style) {
    style.WindowPadding = style.ItemSpacing = {Gui::kGap, Gui::kGap};
    style.WindowRounding = style.ChildRounding = style.FrameRounding = 6.0f;
    style.ScrollbarSize = style.GrabMinSize = kScrollbarWidth;
    style.Colors[ImGuiCol_WindowBg] = {0.08f, 0.09f, 0.12f, 0.92f};
}

}  // namespace

// Takes the library through one frame in the late update: input, NewFrame, the components'
// widgets, Render. The triangles then wait in the library until the overlay is drawn. As a ray
// caster it reports a hit wherever one of the library's visible windows covers the point.
class GuiSystem final : public System, private RayCaster {
public:
    GuiSystem() {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        for (const auto& [name, key] : kKeys) io.KeyMap[name] = static_cast<int>(key);
        io.ClipboardUserData = &clipboard_;
        io.GetClipboardTextFn = [](void* held) {
            // Kept in a member, as the library reads the returned characters after the call.
            return (*static_cast<std::string*>(held) = Device::Clipboard()).c_str();
        };
        io.SetClipboardTextFn = [](void*, const char* text) { Device::SetClipboard(text); };
        ApplyStyle(ImGui::GetStyle());
        LoadFont(*io.Fonts);
        Use<RenderSystem>().drawingOverlay.Add(this, [](DrawList& list) { Draw(list); });
        JoinCasters();
    }

    ~GuiSystem() override {
        LeaveCasters();
        // The context still points to the font texture and the clipboard string, so it goes before
        // the members do.
        ImGui::DestroyContext(context_);
    }

    void Run(Phase phase) override {
        if (phase != Phase::LateUpdate) return;
        FeedInput();
        gui_.BeginFrame();
        ImGui::NewFrame();
        // A copy, with a second look at each component, as one OnGui may stop or start others.
        for (GuiComponent* component : std::vector(running)) {
            if (component->IsRunning()) Guarded("a GUI component", [&] { component->OnGui(gui_); });
        }
        ImGui::Render();
    }

    std::vector<GuiComponent*> running;

private:
    void LoadFont(ImFontAtlas& atlas) {
        ImFontConfig config;
        config.SizePixels = kFieldFontSize;
        atlas.AddFontDefault(&config);
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
        Picture picture(width, height);
        std::memcpy(static_cast<void*>(picture.pixels.data()), pixels, picture.pixels.size() * sizeof(Color32));
        font_ = std::make_shared<Texture>(std::move(picture));
        // The library holds a bare pointer and hands it back with its commands, where DrawCommand
        // casts it to a texture; `font_` keeps that texture alive.
        atlas.SetTexID(font_.get());
    }

    static void FeedInput() {
        ImGuiIO& io = ImGui::GetIO();
        const Vec2 mouse = Flipped(Input::MousePosition().x, Input::MousePosition().y);
        io.DisplaySize = {Screen::Size().x, Screen::Size().y};
        // Unscaled, so the GUI's clock does not follow a slowing of the game's time.
        io.DeltaTime = std::max(Time().unscaledDelta, kShortestFrame);
        io.MousePos = {mouse.x, mouse.y};
        io.MouseDown[0] = Input::MouseHeld();
        io.MouseWheel = Input::Wheel() * kNotchesPerWheelUnit;
        io.KeyCtrl = Input::KeyHeld(Key::Control);
        io.KeyShift = Input::KeyHeld(Key::Shift);
        // A key pressed and let go between two frames counts as down for one, so the library does
        // not miss it.
        for (const auto& [name, key] : kKeys)
            io.KeysDown[io.KeyMap[name]] = Input::KeyHeld(key) || Input::KeyPressed(key);
        for (const Keystroke& stroke : Input::Keystrokes()) io.AddInputCharactersUTF8(stroke.text.c_str());
    }

    static void Draw(DrawList& list) {
        const ImDrawData* data = ImGui::GetDrawData();
        if (!data) return;
        for (const ImDrawList* source : std::span(data->CmdLists, static_cast<size_t>(data->CmdListsCount))) {
            for (const ImDrawCmd& command : source->CmdBuffer) DrawCommand(*source, command, list);
        }
    }

    void Cast(Vec2 screenPoint, std::vector<RayHit>& hits) override {
        const Vec2 point = Flipped(screenPoint.x, screenPoint.y);
        const auto covers = [&](const ImGuiWindow* window) {
            return window->Active && !window->Hidden && window->OuterRectClipped.Contains({point.x, point.y});
        };
        // The hit needs a node, and the first running component's stands for whichever window was
        // under the point.
        if (running.empty() || std::ranges::none_of(context_->Windows, covers)) return;
        // Above the finite depth that a canvas without a camera reports.
        hits.push_back({running.front()->node(), std::numeric_limits<float>::infinity()});
    }

    // Created in the initialiser, so the context is there when the constructor's body calls GetIO.
    ImGuiContext* context_ = ImGui::CreateContext();
    std::shared_ptr<Texture> font_;
    std::string clipboard_;
    Gui gui_;
};

void GuiComponent::OnEnable() {
    Use<GuiSystem>().running.push_back(this);
}

void GuiComponent::OnDisable() {
    std::erase(Use<GuiSystem>().running, this);
}

}  // namespace tf
