/*
 * Draws the console anew from the object's state whenever OnGui is called. Closed, it draws just
 * the entry window; open, the toolbar and the views whose flags are set follow. A press in the
 * toolbar or the button panel is only noted while the window is drawn and run once it is finished,
 * so that an action may add or remove buttons without upsetting the loop over them. Status values
 * are fetched when their view opens, not at each draw.
 */
#include "client/ui/console/debugger.h"

#include <cstdint>

#include <fmt/core.h>

#include "client/ui/console/console_skin.h"
#include "platform/host/application.h"
#include "platform/host/screen.h"
#include "platform/scene/world.h"
#include "platform/ui/input/ray_caster.h"

namespace DBG {
namespace {

constexpr float kTitleRoom = 35.0f;
constexpr float kButtonSpace = 5.0f;
constexpr float kButtonPitch = kButtonSpace + kButtonHeight + tf::Gui::kGap;
constexpr float kToolbarRoomPerButton = 100.0f;
constexpr float kFieldHeight = 50.0f;
constexpr float kStatusLabelWidth = 260.0f;

std::string Describe(const tf::Rect& rect) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

void Debugger::OnCreate() {
    const tf::Vec2 screen = tf::Screen::Size();
    defaultEntryRect_ = {10.0f, screen.y - 300.0f, 150.0f, 100.0f};
    toolbarRect_ = {10.0f, screen.y - 500.0f, 280.0f, 100.0f};
    // On a screen of 1080 by 1920 this is x 300, y 960, width 780 and height 860, which ends 100
    // pixels above the bottom.
    contentRect_ = {300.0f, screen.y * 0.5f, screen.x - 300.0f, screen.y * 0.5f - 100.0f};
    popUpRect_ = {std::floor(screen.x / 2) - 200.0f, screen.y * 0.5f, 400.0f, 300.0f};
    logConsole_.Initialize();
    tf::LogInfo("debugger contentRect" + Describe(contentRect_));
}

void Debugger::OnUpdate() {
    fpsCounter_.Update(tf::Time().unscaledDelta);
}

void Debugger::ToggleShowDebug() {
    show_ = !show_;
    if (!physics2DRayCaster_) physics2DRayCaster_ = tf::World::Current().Root().GetInChildren<tf::SceneRayCaster>();
    if (physics2DRayCaster_) physics2DRayCaster_->SetEnabled(!show_);
    tf::CallCopy(showCallbackFunc_, show_);
}

void Debugger::ToggleView(bool Views::*view) {
    // Worked out before the reset, which clears this flag too. Closing touches no other flag, so a
    // view that was open behind a pop-up is still there afterwards.
    const bool opens = !(views_.*view);
    if (opens) views_ = {};
    views_.*view = opens;
}

void Debugger::ToggleStatus() {
    ToggleView(&Views::status);
    if (!views_.status) return;
    // Walks a copy of the list, so that an update function may add or clear lines; the copied
    // pointers keep each line alive until its value is stored.
    for (const auto& line : std::vector(statusStrings_)) {
        if (line->updateFunc) line->value = line->updateFunc();
    }
}

void Debugger::TogglePopUp(const std::optional<std::string>& input) {
    // The flag changes before the function runs; otherwise this toggle would close a pop-up that
    // the function opens.
    ToggleView(&Views::popUp);
    // Taken first, so that the function may open the next pop-up.
    const auto confirm = std::exchange(popUpConfirmFunc_, nullptr);
    if (input && confirm) confirm(*input);
}

void Debugger::ShowPopUp(std::string content, std::function<void(std::string)> comfirmFunc) {
    popUpContent_ = std::move(content);
    popUpConfirmFunc_ = std::move(comfirmFunc);
    views_.popUp = true;
}

void Debugger::AddButton(std::string name, Action func, bool isToggle, int width) {
    buttons_.push_back(std::make_shared<Button>(Button{std::move(name), std::move(func), width, isToggle}));
}

void Debugger::AddButton_Native(std::string name, Action action, bool isToggle, int width) {
    AddButton(std::move(name), std::move(action), isToggle, width);
}

void Debugger::AddToolbarButton(std::string name, Action func, int width) {
    AddToolbarButton_Native(std::move(name), std::move(func), width);
    toolbarButtons_.back()->exclusive = true;
}

void Debugger::AddToolbarButton_Native(std::string name, Action action, int width) {
    toolbarButtons_.push_back(std::make_shared<Button>(Button{std::move(name), std::move(action), width, true}));
}

void Debugger::RemoveToolbarButton(const std::string& name) {
    const auto first = std::ranges::find(toolbarButtons_, name, &Button::name);
    if (first != toolbarButtons_.end()) toolbarButtons_.erase(first);
}

void Debugger::AddStatusString(std::string label, std::function<std::string()> upfunc) {
    statusStrings_.push_back(std::make_shared<StatusString>(StatusString{std::move(label), std::move(upfunc)}));
}

void Debugger::Execute(Button& button) {
    // The action may remove this very button. The caller's shared pointer keeps it alive for the
    // lines below.
    tf::CallCopy(button.action);
    if (button.isToggle) button.isToggled = !button.isToggled;
    if (!button.exclusive) return;
    for (const auto& other : toolbarButtons_) {
        if (other->name != button.name) other->isToggled = false;
    }
}

tf::Color Debugger::FpsColor() const {
    if (logConsole_.ErrorCount() > 0 || logConsole_.FatalCount() > 0) {
        const tf::Color32 error = logConsole_.ErrorColor;
        const tf::Vec4 channels = tf::Vec4(error.r, error.g, error.b, error.a) / 255.0f;
        return {channels.x, channels.y, channels.z, channels.w};
    }
    // In 64 bits: a script may set any rate that an int holds.
    const bool smooth = int64_t{fpsCounter_.CurrentFps()} * 10 > int64_t{tf::Application::TargetFrameRate()} * 9;
    // Green needs more than 90 percent of the target rate. With a target of 60, a rate of 55 gives
    // 550 against 540 and is green, while 54 gives 540 and stays yellow.
    return smooth ? tf::Color{0.0f, 1.0f, 0.0f, 1.0f} : tf::Color{1.0f, 0.9215686f, 0.0156863f, 1.0f};
}

void Debugger::OnGui(tf::Gui& gui) {
    if (!show_) {
        // The closed window can be dragged, so the rectangle that comes back is kept for the next
        // draw. The open console drops it and stays in the default place.
        entryRect_ = DrawEntry(gui, entryRect_);
        return;
    }
    DrawEntry(gui, defaultEntryRect_);
    DrawToolbar(gui);
    if (views_.buttons && !views_.popUp) DrawButtonPanel(gui);
    if (views_.popUp) DrawPopUp(gui);
    if (views_.log) logConsole_.OnDraw(gui);
    if (views_.status) DrawStatusPanel(gui);
}

tf::Rect Debugger::DrawEntry(tf::Gui& gui, const tf::Rect& area) {
    return gui.Window("entry", "<b>DEBUG</b>", area, [&] {
        const tf::GuiButtonStyle style{tf::Color().WithAlpha(0.0f), FpsColor(), tf::Screen::Width() * 40 / 1080};
        gui.Space(kTitleRoom);
        if (gui.Button(std::to_string(fpsCounter_.CurrentFps()), tf::Vec2(0.0f), style)) ToggleShowDebug();
    });
}

std::shared_ptr<Debugger::Button> Debugger::DrawButtons(tf::Gui& gui, const Buttons& buttons) {
    std::shared_ptr<Button> pressed;
    for (const auto& button : buttons) {
        gui.Space(kButtonSpace);
        const tf::Vec2 size(button->width, kButtonHeight);
        if (gui.Button(button->name, size, button->isToggled ? kSelectedButton : kNormalButton)) pressed = button;
    }
    return pressed;
}

void Debugger::FitToolbar() {
    const float needed = static_cast<float>(toolbarButtons_.size()) * kToolbarRoomPerButton;
    if (toolbarRect_.height >= needed) return;
    // Three buttons need 300, so a box 100 high moves up by 165 and becomes 335 high. The title
    // room included in that height keeps it from growing again until a fourth button needs 400.
    toolbarRect_.y -= needed - toolbarRect_.height - kTitleRoom;
    toolbarRect_.height = needed + kTitleRoom;
    tf::LogInfo("debugger resize rect: " + Describe(toolbarRect_));
    // A content area that starts below the toolbar's new top takes over its top and height, even
    // if a script had set it.
    if (contentRect_.y <= toolbarRect_.y) return;
    contentRect_.y = toolbarRect_.y;
    contentRect_.height = toolbarRect_.height;
}

void Debugger::DrawToolbar(tf::Gui& gui) {
    FitToolbar();
    const float buttonsHeight = static_cast<float>(toolbarButtons_.size()) * kButtonPitch;
    tf::Rect box = toolbarRect_;
    // A single button does not fit under the title of the default box.
    box.height = std::max(box.height, kTitleRoom + buttonsHeight + 2 * tf::Gui::kGap);
    std::shared_ptr<Button> pressed;
    gui.Window("toolbar", "Toolbar", box, [&] {
        gui.SkipToBottom(buttonsHeight);
        pressed = DrawButtons(gui, toolbarButtons_);
    });
    if (pressed) Execute(*pressed);
}

void Debugger::DrawButtonPanel(tf::Gui& gui) {
    std::shared_ptr<Button> pressed;
    gui.Window("buttons", "", contentRect_, [&] {
        gui.ScrollArea("list", 0.0f, scrollPosition_, true, [&] { pressed = DrawButtons(gui, buttons_); });
    });
    if (pressed) Execute(*pressed);
}

void Debugger::DrawPopUp(tf::Gui& gui) {
    bool no = false;
    bool yes = false;
    gui.Window("pop-up", "PopUp", popUpRect_, [&] {
        gui.Space(kTitleRoom);
        gui.Label(popUpContent_);
        gui.SkipToBottom(kFieldHeight + tf::Gui::kGap + kButtonHeight);
        gui.TextField(popUpInput_, kFieldHeight);
        no = gui.Button("No", {gui.Room().x / 2, kButtonHeight}, kNormalButton);
        gui.SameLine();
        yes = gui.Button("Yes", {0.0f, kButtonHeight}, kNormalButton);
    });
    if (!no && !yes) return;
    popUpContent_.clear();
    // "No" passes nothing, which drops the confirm function without calling it. "Yes" passes the
    // text even when it is empty.
    TogglePopUp(yes ? std::optional(popUpInput_) : std::nullopt);
}

void Debugger::DrawStatusPanel(tf::Gui& gui) {
    gui.Window("status", "", contentRect_, [&] {
        // The negative height leaves room below the list for the copy row. The scroll position is
        // shared with the button panel, so it carries over between the two.
        gui.ScrollArea("list", -kDetailHeight, scrollPosition_, false, [&] { DrawStatusLines(gui); });
        if (selectedStatus_) DrawCopyRow(gui, selectedStatus_->value, selectedStatus_->value);
    });
}

void Debugger::DrawStatusLines(tf::Gui& gui) {
    bool anyOn = false;
    for (const auto& line : statusStrings_) {
        // The comparison uses the selection as changed so far in this pass. A line pressed above
        // the old one makes the old one draw as off; a line pressed below it simply overwrites the
        // choice.
        if (gui.Toggle(line->label, line == selectedStatus_, kStatusLabelWidth)) {
            selectedStatus_ = line;
            anyOn = true;
        }
        gui.SameLine();
        gui.Label(line->value);
    }
    // If the selected line was switched off or is no longer in the list, no toggle is on and the
    // copy row disappears.
    if (!anyOn) selectedStatus_ = nullptr;
}

}  // namespace DBG
