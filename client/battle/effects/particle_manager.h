// Plays the battle's particle effects, and returns each to its pool when it has finished.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/battle/pools/effect_types.h"
#include "platform/scene/node.h"

namespace MatchThree {
struct MsgChocolateGrow;
struct MsgColorMatchInProcess;
}  // namespace MatchThree

// Positions are in the world. A missing pool or template shows nothing.
class ParticleManager final : public tf::Component {
public:
    enum class SkillType : int32_t { manufactory, wipe, bulb };

    // On a node of its own, made on first use.
    static ParticleManager& getInstance();
    // Destroys that node.
    static void Clear();

    void PlayParticles(tf::Vec3 position, ParticalType particalType);
    void playSmoke(tf::Vec3 position);
    // The large effect of an NPC's skill, which is not pooled.
    void PlaySkillParticles(tf::Vec3 position, SkillType type);
    // The caller has spawned and placed the effect. The chocolate changes its sprite under it.
    void playWhiteChocGrowParticle(tf::Node* particle, const MatchThree::MsgChocolateGrow& msg);

    // The sparkle that marks a colour bomb's target until it is hit. A piece has one at most.
    void PlayQiziSelectedByColorEffect(const MatchThree::MsgColorMatchInProcess& msg);
    void PlayQiziLinkedParticle(tf::Vec3 position, ParticalType particalType, uint64_t pieces_uuid);
    // Both burst the piece's sparkle, if it has one.
    void DestroyEffectSelectedByColorEffcet(uint64_t uuid) { DestroyQiziLinked(uuid); }
    void DestroyQiziLinked(uint64_t uuid);
    // Forgets the sparkles, whose nodes go back with the pool.
    static void ClearQuanXiaoAni();

    // Seconds until the last of the particle systems on and under the node has finished.
    static float ParticleSystemLength(const tf::Node* go);
    // Starts them all, and answers that length.
    static float StartParticles(const tf::Node* go);

private:
    // The effects of one length and ending started since the tweens' last step, which one delayed call ends: a board's
    // burst starts dozens at once, where a call for each cost more than the rest of an effect's start.
    struct Ending {
        long steps = 0;
        float length = 0.0f;
        void (*end)(tf::Node*) = nullptr;
        tf::Handle<const tf::Object> scope;  // the owner of the call
        std::shared_ptr<std::vector<tf::Handle<tf::Node>>> effects;
    };

    // Starts the effect, and calls `end` on it when it has finished, unless it has gone before.
    void PlayOnce(tf::Node& effect, void (*end)(tf::Node*));
    void EndAfter(tf::Node& effect, float length, void (*end)(tf::Node*));

    std::unordered_map<uint64_t, tf::Handle<tf::Node>> qizi_quanxiaoAni_;
    std::vector<Ending> endings_;
};
