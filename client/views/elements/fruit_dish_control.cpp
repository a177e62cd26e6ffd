/*
 * Shows a fruit dish, whose level is the number of fruits left in it. On a hit, clear wobbles the
 * fruits that stay, animates the box and has SendFruit fly one fruit to the mission panel. The
 * fruits leave from index 0 upwards, so index 8 - level is the first that stays. The dish is
 * redrawn when the flight lands, not when it is hit.
 */
#include "client/views/elements/fruit_dish_control.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/collect_flight.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/mission_targets.h"
#include "client/battle/stage/nodes.h"
#include "client/views/elements/item_hit.h"
#include "platform/base/random.h"
#include "platform/motion/animator/animator.h"
#include "platform/motion/tween/tween.h"

using namespace MatchThree;
using tf::Handle;
using tf::Node;
using tf::Vec3;

namespace {

using Order = BattleOrderInLayer;

// In the order they leave, which is also from back to front.
constexpr tf::Vec2 kFruitPlaces[] = {{-0.529f, 0.712f}, {0.428f, 0.705f},  {-0.025f, 0.542f}, {-0.693f, 0.157f},
                                     {0.573f, 0.176f},  {-0.05f, -0.095f}, {-0.516f, -0.46f}, {0.441f, -0.441f}};
constexpr int kFruits = std::size(kFruitPlaces);

constexpr float kHopTime = 6 * kUnitTime;
constexpr float kLongestWobbleDelay = 0.2f;
constexpr float kEmptyDishTime = 1.0f;

// Counted from 0. A dish of level L has the last L.
Node* Fruit(Node& dish, int index) {
    return dish.Find("fruit_" + std::to_string(index + 1));
}

// Half a tile towards the target, and a quarter up or down with it.
Vec3 HopFrom(Vec3 fruit, Vec3 target) {
    return fruit + glm::sign(target.x - fruit.x) * Vec3(TileSize() * tf::Vec2(0.5f, 0.25f), 0.0f);
}

}  // namespace

Node* ElementFruitDishControl::create(const ItemBase& element) {
    Node* dish = Pools().spwanFruitDish();
    if (!dish) return nullptr;
    SetOrder(dish->Find("box_main"), Order::FruitDish);
    SetOrder(dish->Find("box_main/box_front"), Order::FruitDish_Front);
    PlayState(dish->Find("box_main"), "stay");
    for (int index = 0; index < kFruits; ++index) {
        Node* fruit = Fruit(*dish, index);
        // A flight moves a fruit and raises its order, so a dish taken from the pool needs both
        // set afresh. The orders count up from FruitDish_1, which needs eight values in a row
        // there.
        SetOrder(fruit, Order::FruitDish_1 + index);
        if (fruit) fruit->SetLocalPosition(Vec3(kFruitPlaces[index], 0.0f));
    }
    setNode(dish, element.ItemLevel());
    return dish;
}

void ElementFruitDishControl::setNode(Node* node, int level) {
    if (!node) return;
    node->name = "FruitDish";
    for (int index = 0; index < kFruits; ++index) {
        // At level 3 the fruits with index 5, 6 and 7 show. Hidden ones are switched on again as
        // well, so this also suits a reused dish.
        if (Node* fruit = Fruit(*node, index)) fruit->SetActive(index >= kFruits - level);
    }
}

void ElementFruitDishControl::receiveMsg(MsgDispatchType /*type*/, const MsgBase& msgData) {
    const auto* hit = MsgIf<MsgItemMatch>(msgData);
    if (hit && hit->matchItem && hit->matchItem->ItemType == ItemType_FruitDish) clear(*hit);
}

void ElementFruitDishControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    PlaySound(BattleSound::fruitdish_clear);
    if (!hit.view) return;

    std::vector<Node*> staying;
    // At level 3 this gathers 5 to 7, while index 4 is the one about to leave. At level 0 it
    // starts past the end and gathers none.
    for (int index = kFruits - hit.level; index < kFruits; ++index) staying.push_back(Fruit(*hit.view, index));
    PlayBottleShake(staying);

    PlayState(hit.view->Find("box_main"), hit.level > 0 ? "fruitdish_box_shake" : "fruitdish_box_over");
    // The empty dish stays for a second so that its last animation can show. The handle is there
    // because the node may be gone by then.
    if (hit.level <= 0) BattleTweens().After(kEmptyDishTime, [dish = Handle(hit.view)] { ReleaseNode(dish); });
    // A level below 0 is raised to 0, which keeps the index of the leaving fruit at 7 or less.
    SendFruit(*hit.view, std::max(hit.level, 0));
}

void ElementFruitDishControl::PlayBottleShake(const std::vector<Node*>& go_list) {
    if (ani_played_count_ > 0) return;
    // Set before the timers start, and each timer takes one off even when its fruit has no
    // animator. Otherwise the count would stay above 0 and block later wobbles. An empty list
    // leaves it at 0.
    ani_played_count_ = static_cast<int>(go_list.size());
    for (const Node* fruit : go_list) {
        const Handle<tf::Animator> animator = fruit ? fruit->GetInChildren<tf::Animator>() : nullptr;
        BattleTweens().After(tf::RandomFloat() * kLongestWobbleDelay, [this, animator] {
            if (animator) animator->Play("fruitdish_fruit_shake");
            --ani_played_count_;
        });
    }
}

void ElementFruitDishControl::SendFruit(Node& dish, int levelLeft) {
    // With 7 left this is index 0, and with none left index 7. It is still visible, as setNode has
    // not yet run for the new level.
    Node* fruit = Fruit(dish, kFruits - 1 - levelLeft);
    const std::optional<Vec3> target = MissionTargetPosition(Mission_FruitDish);
    // With no fruit or no target there is nothing to fly, so the dish takes its new level at once.
    if (!fruit || !target) return setNode(&dish, levelLeft);

    const Vec3 start = HopFrom(fruit->Position(), *target);
    // Midway between the end of the hop and the target, pushed half a tile's width along the axes
    // to curve the path. With x at 0 and 4 and a tile 1 wide, the bend is at 2.5.
    const Vec3 bend = OnBoardPlane((*target + start + TileSize().x) * 0.5f);
    SetOrder(fruit, Order::Coins_Fly);

    const tf::Tweens tweens = BattleTweens();
    tweens.Sequence()
        .Append(tweens.Move(fruit, start, kHopTime))
        .Append(tweens.Path(fruit, {bend, *target}, kMissionFlyTime))
        .Call([this, levelLeft, view = Handle(&dish)] {
            // At level 0 the dish is left alone, as the timer in clear releases it. If it has gone
            // before the landing, setNode passes over the null.
            if (levelLeft > 0) setNode(view, levelLeft);
            ReportTargetComplete(Mission_FruitDish);
        });
}
