// The pools that every short-lived node of a battle comes from, and the table of their templates.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/battle/pools/effect_types.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "engine/board/enums/element_enums.h"
#include "engine/board/support/ordered_map.h"
#include "platform/scene/node_pool.h"
#include "platform/scene/world.h"

namespace tf {
class Template;
}

// A spawned node is active under the pool's node, with scale 1 and its template's position and rotation. The rest is
// as its last user left it. Spawning answers null outside a battle, and when the template is missing.
class BattlePoolManager final : public tf::System {
public:
    struct TemplateEntity {
        // Of both the bundle and the template.
        std::string assetName;
        // It carries over to later levels. With 0, the template is loaded when it is first spawned.
        int preloadCount = 0;
        // For a skeleton on the template's root, or else for all that the template draws.
        int sortingOrder = BattleOrderInLayer::BackGround;
        bool ordersEveryRenderer = false;
        std::shared_ptr<tf::Template> templateNode;

        void ReleaseRef() { templateNode.reset(); }
    };

    BattlePoolManager();
    static BattlePoolManager& getInstance() { return tf::Use<BattlePoolManager>(); }

    // Preloads what the level will need. Does nothing while the pools exist.
    void createPool(std::string_view levelText);
    void destoryPool();

    tf::Node* spwanPartical(ParticalType type);
    tf::Node* spwanFrame(FrameType type);
    tf::Node* spawnSkeleton(SkeletonType type);
    // The line-break effect.
    tf::Node* spwanFrame();
    // With its animator disabled.
    tf::Node* spawnSpriteElement();
    // As its last flight left it.
    tf::Node* spawnSpriteFish();
    tf::Node* spwanFruitDish();

    // Ends the handles and tweens of this use of the node. Null, and a node that is not out of the pool, are ignored.
    void despawnNode(tf::Node* node);
    void despawnAll();

    // A copy under the battle's "EffRoot".
    tf::Node& Instantiate(const tf::Node& original) const;

    // Null outside a battle.
    tf::NodePool* Pool() const { return battlePool_; }

private:
    // A template that is pooled through a working copy.
    struct WorkingCopy {
        const char* assetName;
        tf::Handle<tf::Node> node;
    };

    void SetPreloadCounts(const MatchThree::OrderedMap<MatchThree::MyElement, int>& elements);
    void Preload(tf::Node* original, int count);
    tf::Node* OriginalOf(TemplateEntity& row);
    tf::Node* OriginalOf(WorkingCopy& copy);
    // For the tables of templates: a key without a template there is a mistake in them, and throws.
    TemplateEntity& Row(int key) { return battleTemplates_.at(key).value(); }
    tf::Node* SpawnRow(int key);
    tf::Node* Spawn(tf::Node* original);

    tf::Handle<tf::NodePool> battlePool_;
    WorkingCopy spriteElement_{"element_sprite"};
    WorkingCopy spriteFish_{"fx_rocketfly"};
    WorkingCopy lineBreak_{"eff_break2"};
    WorkingCopy fruitDish_{"fruitdish"};
    // By key, empty for a key without a template: a board that bursts looks up hundreds of rows in a frame.
    std::vector<std::optional<TemplateEntity>> battleTemplates_;
};

BattlePoolManager& Pools();
// Out of the node cache and back to the pool.
void ReleaseNode(tf::Node* node);
