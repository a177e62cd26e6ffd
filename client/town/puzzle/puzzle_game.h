// What any mini game has: the scripts' handle, a main component, and targets that win or lose it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/fields.h"

namespace Puzzle {

// Shared by the script that made it and the game that it started.
class PuzzleGameProxy : public std::enable_shared_from_this<PuzzleGameProxy> {
public:
    using GameOverCallback = std::function<void(bool isWin)>;

    void GameStart(tf::Handle<tf::Node> gameRoot, GameOverCallback onGameOver);
    void ProcessGameOver(bool isWin) const;
    void GameExit() { onGameOver_ = nullptr; }

private:
    GameOverCallback onGameOver_;
};

class PuzzleMainEntry : public tf::Component {
public:
    virtual void GameStart(std::shared_ptr<PuzzleGameProxy> gameProxy) = 0;
    virtual void GameOver(bool isWin) = 0;
    virtual void SetGameInputEnable(bool isEnable) = 0;
    virtual bool IsGameOver() const = 0;
};

enum class CollisionTargetType : int32_t { None, WinTarget, LoseTarget };

constexpr auto NamesOf(CollisionTargetType) {
    using enum CollisionTargetType;
    return std::to_array<tf::EnumName<CollisionTargetType>>(
        {{"None", None}, {"WinTarget", WinTarget}, {"LoseTarget", LoseTarget}});
}

class CollisionResultObject final : public tf::Component {
public:
    // The one mover that it reacts to.
    tf::Handle<tf::Node> collisitionTarget;
    CollisionTargetType collisionTargetType = CollisionTargetType::None;

    bool IsGameOver(const tf::Node* target) const { return IsWin(target) || IsLose(target); }
    bool IsWin(const tf::Node* target) const { return Is(CollisionTargetType::WinTarget, target); }
    bool IsLose(const tf::Node* target) const { return Is(CollisionTargetType::LoseTarget, target); }

    void Fields(tf::FieldList& fields) override;

private:
    bool Is(CollisionTargetType type, const tf::Node* target) const {
        return target && target == collisitionTarget.Get() && collisionTargetType == type;
    }
};

}  // namespace Puzzle
