// Passes the clip event "OnAnimationEvent" on to a script.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/component.h"

class AnimationEvent2Lua final : public tf::Component {
public:
    // There is one callback at a time: setting another replaces it.
    void SetLuaCallBack(std::function<void(std::string)> l) { lua_ = std::move(l); }
    void OnAnimationEvent(const std::string& arg);

    // Returns true for "OnAnimationEvent" alone; any other method is left unhandled.
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    std::function<void(std::string)> lua_;
};
