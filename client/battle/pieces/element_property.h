// What a piece's node shows, which may lag behind what the engine's piece has become.
#pragma once

#include <cstdint>

#include "engine/board/enums.h"
#include "platform/scene/component.h"

class ElementProperty final : public tf::Component {
public:
    MatchThree::PiecesType PiecesType = MatchThree::PiecesType_None;
    MatchThree::PiecesEffectType EffectType = MatchThree::PiecesEffect_None;
    int32_t Level = 0;
    MatchThree::FishMixType FishMixType{};
    uint64_t ObjUUID = 0;
};
