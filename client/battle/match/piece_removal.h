// How one piece leaves the board: it bursts, or flies to the mission that it counts for.
#pragma once

#include "engine/board/blocks/pieces.h"

// A flight leaves after `delay`, and is drawn under those of a lower `index`. A walnut that was only hit stays.
void piecesMatchCommonAnimate(const MatchThree::Pieces& piece, float delay = 0.0f, int index = 0);

// Takes the selection's marker and a colour bomb's sparkle off the piece.
void RemoveMarks(const MatchThree::Pieces& piece);
