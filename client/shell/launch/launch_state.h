// One stage of the launch. They only lead forward: InitRes, perhaps UpdateRes, then LaunchGame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/shell/launch/update_tip_popup.h"

class LaunchUI;

// It is an Object so that replies which arrive after its end can tell.
class LaunchState : public tf::Object {
public:
    // The first state.
    static std::unique_ptr<LaunchState> Create(LaunchUI& ui);

    explicit LaunchState(LaunchUI& ui);

    virtual void OnEnter() {}
    virtual void OnExit() {}
    // Asked every frame; null means to stay.
    virtual std::unique_ptr<LaunchState> CheckTransition() { return nullptr; }

protected:
    // Replaces the state's dialog. The three ids are looked up in the launch script.
    void ShowUpdateTipPopup(const std::string& titleId, const std::string& contentId, const std::string& okId,
                            std::function<void()> onOK, bool autoClose);
    // Drops every cached resource and bundle.
    static void Clearup(std::function<void()> onComplete);

    tf::Handle<LaunchUI> ui_;

private:
    void ClosePopup();

    std::optional<UpdateTipPopup> popup_;
};
