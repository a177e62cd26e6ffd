// Screen positions as fractions of the screen.
#pragma once

#include "platform/base/math.h"
#include "platform/host/screen.h"

class EngineHelper {
public:
    static tf::Vec2 GetGenScreenPos(tf::Vec2 originPos) { return originPos / tf::Screen::Size(); }
    static tf::Vec2 GetScreenPosFromGen(tf::Vec2 genPos) { return genPos * tf::Screen::Size(); }
    // Each axis is divided by its own extent: on a 1000 by 500 screen, 100 pixels count 0.1 across
    // but 0.2 upward.
    static float GetGenScreenDis(tf::Vec2 pos1, tf::Vec2 pos2) {
        return glm::distance(GetGenScreenPos(pos1), GetGenScreenPos(pos2));
    }
};
