// The root of the battle scene. It steps the current battle once a frame.
#pragma once

#include "platform/scene/component.h"

namespace MatchThree {
class GameDirector;
}

class GameScene final : public tf::Component {
public:
    // Null outside the battle scene.
    static GameScene* Instance();
    static MatchThree::GameDirector& Director();

private:
    void OnCreate() override;
    void OnUpdate() override;
    // A battle does not outlast its scene.
    void OnDestroy() override;
};
