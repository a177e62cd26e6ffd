// Every item class.
#pragma once

#include "engine/board/items/devices.h"
#include "engine/board/items/obstacles.h"
#include "engine/board/items/special_obstacles.h"
#include "engine/board/items/square_obstacles.h"
