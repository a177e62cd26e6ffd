// The node layers that the town's code names. The UI's is 5.
#pragma once

// The puzzle's pointer passes through the colliders on it.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kBuildingLayer = 8;
