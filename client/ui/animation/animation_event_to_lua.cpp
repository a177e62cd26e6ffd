/*
 * Filters messages by method name, hands the argument of a matching one to the stored callback,
 * and reports whether it matched.
 */
#include "client/ui/animation/animation_event_to_lua.h"

#include "platform/base/event.h"

void AnimationEvent2Lua::OnAnimationEvent(const std::string& arg) {
    tf::CallCopy(lua_, arg);
}

bool AnimationEvent2Lua::OnMessage(std::string_view method, const std::string& argument) {
    if (method != "OnAnimationEvent") return false;
    OnAnimationEvent(argument);
    return true;
}
