// How panels open and close, and tell a script when they have.
#pragma once

#include <functional>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/scene/component.h"

namespace tf {
class Animator;
class CanvasGroup;
}  // namespace tf

// A transition that is cut short, by another fade or by deactivating the node, never calls `complete`.
class UITransitionController final : public tf::Component {
public:
    using Complete = std::function<void()>;

    enum class AnimType : int32_t {
        Normal,   // the bool parameters "Open" and "Close" lead to the animator's states of those names
        Advance,  // they lead to the states "start" and "over", which others may follow
        Fade,     // of the nearest canvas group
        Empty,    // plays nothing, and never completes
    };

    // The animator or canvas group is looked up at creation, for the type that is set then.
    AnimType curAnimType = AnimType::Normal;

    // An inactive panel, or one that lacks its animator, completes at once.
    void OpenCurrent(Complete complete) { Play(true, std::move(complete)); }
    void CloseCurrent(Complete complete) { Play(false, std::move(complete)); }
    void SmoothFade(float from, float to, float duration, Complete complete);

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;

    std::string ParentName() const;
    void Play(bool open, Complete complete);
    void Trigger(std::string_view parameter);
    tf::Routine PlayNormal(std::string_view stateName, Complete complete);
    tf::Routine PlayAdvance(std::string_view stateName, Complete complete);
    tf::Routine FadeAlpha(float from, float to, float duration, Complete complete);

    tf::Handle<tf::Animator> animator_;
    tf::Handle<tf::CanvasGroup> cg_;
};

constexpr auto NamesOf(UITransitionController::AnimType) {
    using enum UITransitionController::AnimType;
    return std::to_array<tf::EnumName<UITransitionController::AnimType>>(
        {{"Normal", Normal}, {"Advance", Advance}, {"Fade", Fade}, {"Empty", Empty}});
}

// Plays the animator's states "start" and "over", whose clips end with the events "ShowOver" and "HideOver". The child
// "all" stays hidden until the first Show.
class WindowAnimationStatue final : public tf::Component {
public:
    void InitLuaFunction(std::function<void()> showOver, std::function<void()> hideOver);
    void Show();
    void Close();
    void ShowOver();
    void HideOver();

    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void OnCreate() override;

    std::function<void()> luaShowOver_;
    std::function<void()> luaHideOver_;
    tf::Handle<tf::Animator> animator_;
    tf::Handle<tf::Node> all_;
};
