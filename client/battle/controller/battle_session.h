// What outlasts a battle. It belongs to the world, so that a new world starts without any of it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/world.h"

class BattleManager;

class BattleSession final : public tf::System {
public:
    static BattleSession& Current() { return tf::Use<BattleSession>(); }
    // Also resets the engine, whose state is the process's.
    ~BattleSession() override;

    // Reads the engine's configuration text, once. While it is missing, the next call tries again.
    void ApplyConfiguration();

    std::shared_ptr<BattleManager> battle;
    std::optional<std::string> levelInfo;

private:
    bool hadSetConfigData_ = false;
};
