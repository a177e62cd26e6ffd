// The animations of the props that are used in a level. Each makes its calls even when its templates are missing, and
// none once the battle is over.
#pragma once

#include <functional>
#include <vector>

#include "engine/board/geometry.h"
#include "platform/base/math.h"

// Seconds for which only the target's marker shows.
constexpr float kPropEntryTime = 0.3f;

struct PropCues {
    std::function<void()> impact;
    std::function<void()> end;
};

void PlaySlingshot(tf::Vec3 target, const PropCues& cues);
void PlayCross(tf::Vec3 target, const PropCues& cues);
void PlayBigBomb(tf::Vec3 target, const PropCues& cues);

// The engine has chosen the cells, and hits them in its own time.
void PlayRandomMatch(const std::vector<MatchThree::CoordinateInt>& cells, const std::function<void()>& end);
// It draws the random match's rockets in perspective, and is off at other times.
void HideFxCamera();
