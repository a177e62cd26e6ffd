// What the parts of a battle share: the owner of its timelines and the nodes it owns, the node of each engine object,
// the roots that views hang from, whether the bonus is fast-forwarded, and the scripts' callbacks. The controller owns
// the stage, and the parts reach it through Stage() without knowing the controller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/board/enums/mission_enums.h"
#include "platform/base/math.h"
#include "platform/base/object.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

enum BattleStatus : int32_t {
    BattleStatus_None,
    BattleStatus_Running,
    BattleStatus_Pause,
    BattleStatus_GameOver,
};

// The controller's handling of touches, the selection and hints, as far as the parts may steer it.
class StageInput {
public:
    virtual void SetTouchEventEnable(bool enable) = 0;
    virtual void SetBattleUITouchable(bool enable) = 0;
    virtual void hideSeletedTagSprite() = 0;
    // For a piece that is about to move or go.
    virtual void DeselectPiece(uint64_t objectId) = 0;
    virtual void clearHint() = 0;
    virtual bool isStateWaitSwap() const = 0;

protected:
    ~StageInput() = default;
};

class BattleStage final : public tf::Object {
public:
    // (action, prop id, point). An action that asks for a point answers it.
    using LuaBattleUIAction = std::function<std::optional<tf::Vec2>(const std::string&, int, tf::Vec2)>;

    explicit BattleStage(StageInput& input) : input_(input) {}

    // That of the newest controller: null before the first battle; after gameExit it is still the last one's.
    static BattleStage* Current();
    void MakeCurrent();

    StageInput& Input() const { return input_; }

    // Timelines.

    // The owner of the battle's timelines while it is open; null at other times.
    const tf::Object* Scope() const { return scope_.get(); }
    void OpenScope() { scope_ = std::make_unique<tf::Scope>(); }
    // Ends the timelines.
    void CloseScope() { scope_.reset(); }
    // Destroys the node with the owned nodes.
    void Own(tf::Node& node);
    void DestroyOwnedNodes();

    // The node of each engine object, by its id. An entry reads as null once its node is back in the pool.

    tf::Node* NodeOf(uint64_t id) const;
    // An id that has a node already is logged, and gets the new one.
    void Cache(uint64_t id, tf::Node* node);
    // Forgets every id of the node. A board's burst releases a node for each of its cells, so this reads only the
    // node's own entries; those whose node went back to the pool are swept out once as many nodes have been cached
    // as the cache held after its last sweep.
    void Forget(const tf::Node* node);
    void Forget(uint64_t id) { nodeCache_.erase(id); }
    void ForgetAll();

    // The entries that Forget and the sweeps of the cache have read, and those that Own's sweeps have: what the
    // bookkeeping costs, which must stay the same for each node however many the battle holds.
    struct Reads {
        size_t cacheEntries = 0;
        size_t ownedNodes = 0;
    };
    const Reads& EntriesRead() const { return reads_; }

    // Calls the UI action, if one is bound. Answers its point, or (0, 0).
    tf::Vec2 SendUIAction(const std::string& type, int propID = 0) const;
    // Drops the scripts' callbacks.
    void ReleaseHooks();

    // The scripts' answer to where collected things of the mission fly to, asked once a frame for each mission: a
    // board's burst sends dozens of pieces to one target in a frame. Nothing while no callback is set.
    std::optional<tf::Vec3> TargetPosition(MatchThree::MissionTypeEnum mission);
    const std::function<tf::Vec3(MatchThree::MissionTypeEnum)>& TargetPositionCallback() const {
        return onGetTargetPosition_;
    }
    void SetTargetPositionCallback(std::function<tf::Vec3(MatchThree::MissionTypeEnum)> callback);

    ::BattleStatus status = BattleStatus_None;
    // In world units. Set it before the level is loaded.
    tf::Vec3 boardCenter{0.0f};
    tf::Handle<tf::Node> elementRoot;
    tf::Handle<tf::Node> effectRoot;
    tf::Handle<tf::Node> maskFront;
    tf::Handle<tf::Node> maskBack;
    // The bonus is being fast-forwarded, and nothing of it is shown.
    bool fastForwarding = false;
    // A prop is armed: the next tap releases it.
    bool usingProp = false;

    // The scripts' callbacks. Any may be unset, and a script may clear one while it runs: use tf::CallCopy.
    LuaBattleUIAction uiAction;
    std::function<void(MatchThree::MissionTypeEnum, int)> onTargetComplete;
    std::function<void()> onSkillMiss;
    std::function<void()> onUpdateStep;
    std::function<void()> onDoubleClickPieceMatched;

private:
    // An answer of onGetTargetPosition_, good for the frame in which it was given.
    struct KnownTarget {
        long frame = 0;
        MatchThree::MissionTypeEnum mission{};
        tf::Vec3 position{0.0f};
    };

    StageInput& input_;
    std::function<tf::Vec3(MatchThree::MissionTypeEnum)> onGetTargetPosition_;
    std::vector<KnownTarget> knownTargets_;
    unsigned callbacksSet_ = 0;
    std::unique_ptr<tf::Scope> scope_;
    void SweepCache();

    std::vector<tf::Handle<tf::Node>> ownedNodes_;
    // The owned nodes after the last sweep of the destroyed ones.
    size_t ownedAfterSweep_ = 0;
    std::unordered_map<uint64_t, tf::Handle<tf::Node>> nodeCache_;
    // The ids that each node was cached under, some since given to another node or forgotten.
    std::unordered_map<const tf::Node*, std::vector<uint64_t>> idsOfNode_;
    size_t cachedSinceSweep_ = 0;
    size_t cacheAfterSweep_ = 0;
    Reads reads_;
};

// Which stage is the current one, for the world. The views ask for it at each message, so the lookup is inline.
struct CurrentBattleStage final : tf::System {
    tf::Handle<BattleStage> stage;
};

inline BattleStage* BattleStage::Current() {
    const auto* current = tf::World::Current().Existing<CurrentBattleStage>();
    return current ? current->stage.Get() : nullptr;
}

// The current stage. Throws before the first battle.
BattleStage& Stage();
