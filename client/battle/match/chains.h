// Lines and squares of one colour: their pieces burst, or merge into the special that they leave behind.
#pragma once

#include <array>
#include <vector>

#include "engine/turn/match/match_chain.h"
#include "platform/base/math.h"

// Each with a note that rises through a cascade.
void ShowChains(const std::vector<MatchThree::MatchChain>& chains);
void handleChainMatchShowAnimate(const MatchThree::MatchChain& chain);

// The curve from a new special to the mission panel: a step aside, a bowed middle, and `to`.
std::array<tf::Vec3, 3> CalculateTargetElementAnimatePaths(tf::Vec3 from, tf::Vec3 to, tf::Vec2 halfTile);
