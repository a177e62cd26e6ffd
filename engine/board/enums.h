// Every enumeration of the board and the turn.
#pragma once

#include "engine/board/enums/element_enums.h"
#include "engine/board/enums/item_enums.h"
#include "engine/board/enums/match_enums.h"
#include "engine/board/enums/mission_enums.h"
