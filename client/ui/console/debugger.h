// The testers' console. Closed, it is a small draggable window with the frame rate; open, it shows a toolbar and one of
// four views. Scripts put it on a node and fill it. Rectangles are screen pixels from the top left.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/console/fps_counter.h"
#include "client/ui/console/log_console.h"
#include "platform/ui/gui/gui.h"

namespace tf {
class SceneRayCaster;
}

namespace DBG {

class Debugger final : public tf::GuiComponent {
public:
    using Action = std::function<void()>;

    // Told whether the console is open, after each change.
    void SetDBGShowCallbackFunc(std::function<void(bool)> func) { showCallbackFunc_ = std::move(func); }
    // While it is open, the pointer does not reach the scene's colliders.
    void ToggleShowDebug();

    // Opening a view closes the other three.
    void ToggleButtons() { ToggleView(&Views::buttons); }
    void ToggleLog() { ToggleView(&Views::log); }
    // Opening asks each status line for its value.
    void ToggleStatus();
    // Gives `input`, if there is any, to the confirm function, and lets that go.
    void TogglePopUp(const std::optional<std::string>& input);
    // The other views keep their state, although the buttons are hidden meanwhile.
    void ShowPopUp(std::string content, std::function<void(std::string)> comfirmFunc);
    bool IsButtonsToggled() const { return views_.buttons; }
    bool IsStatusToggled() const { return views_.status; }

    // The first frame puts the entry window in its default place.
    void SetEntryArea(float x, float y, float width, float height) { entryRect_ = {x, y, width, height}; }
    // Of the buttons and the status lines.
    void SetContentArea(float x, float y, float width, float height) { contentRect_ = {x, y, width, height}; }

    void AddButton(std::string name, Action func, bool isToggle, int width);
    void AddButton_Native(std::string name, Action action, bool isToggle, int width);
    // Pressing it puts out the toolbar's buttons of other names; pressing a native one leaves them as they are.
    void AddToolbarButton(std::string name, Action func, int width);
    void AddToolbarButton_Native(std::string name, Action action, int width);
    void RemoveToolbarButton(const std::string& name);
    void AddStatusString(std::string label, std::function<std::string()> upfunc);
    void ClearButtons() { buttons_.clear(); }
    void ClearStatusString() { statusStrings_.clear(); }

    void OnGui(tf::Gui& gui) override;

private:
    struct Button {
        std::string name;
        Action action;
        int width = 200;
        bool isToggle = false;
        bool exclusive = false;
        bool isToggled = false;
    };
    struct StatusString {
        std::string label;
        std::function<std::string()> updateFunc;
        std::string value{};
    };
    struct Views {
        bool buttons = false;
        bool log = false;
        bool status = false;
        bool popUp = false;
    };
    // Shared, as what a button or a status line runs may remove it.
    using Buttons = std::vector<std::shared_ptr<Button>>;

    void OnCreate() override;
    void OnStart() override { entryRect_ = defaultEntryRect_; }
    void OnUpdate() override;
    void OnDestroy() override { logConsole_.Shutdown(); }

    void ToggleView(bool Views::*view);
    void Execute(Button& button);
    tf::Color FpsColor() const;

    tf::Rect DrawEntry(tf::Gui& gui, const tf::Rect& area);
    // Answers the one that was pressed, if any.
    static std::shared_ptr<Button> DrawButtons(tf::Gui& gui, const Buttons& buttons);
    void FitToolbar();
    void DrawToolbar(tf::Gui& gui);
    void DrawButtonPanel(tf::Gui& gui);
    void DrawPopUp(tf::Gui& gui);
    void DrawStatusPanel(tf::Gui& gui);
    void DrawStatusLines(tf::Gui& gui);

    tf::Rect entryRect_;
    tf::Rect defaultEntryRect_;
    tf::Rect toolbarRect_;
    tf::Rect contentRect_;
    tf::Rect popUpRect_;
    bool show_ = false;
    Views views_;
    std::function<void(bool)> showCallbackFunc_;
    Buttons buttons_;
    Buttons toolbarButtons_;
    std::vector<std::shared_ptr<StatusString>> statusStrings_;
    std::shared_ptr<StatusString> selectedStatus_;
    std::string popUpContent_;
    std::string popUpInput_;  // stays for the next pop-up
    std::function<void(std::string)> popUpConfirmFunc_;
    tf::Handle<tf::SceneRayCaster> physics2DRayCaster_;
    FpsCounter fpsCounter_;
    LogConsole logConsole_;
    tf::Vec2 scrollPosition_{0.0f};
};

}  // namespace DBG
