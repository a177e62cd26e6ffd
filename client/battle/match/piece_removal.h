// How one piece leaves the board: it bursts, or flies to the mission that it counts for.
#pragma once

#include "engine/board/blocks/pieces.h"

// Seconds from the board to the mission panel.
constexpr float kMissionFlyTime = 0.8f;
// What flies to a mission ends at this scale.
constexpr float kMissionArrivalScale = 0.8f;

// A flight leaves after `delay`, and is drawn under those of a lower `index`. A walnut that was only hit stays.
void piecesMatchCommonAnimate(const MatchThree::Pieces& piece, float delay = 0.0f, int index = 0);

// Takes the selection's marker and a colour bomb's sparkle off the piece.
void RemoveMarks(const MatchThree::Pieces& piece);
