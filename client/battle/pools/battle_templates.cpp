// Which template each effect has, and how many copies of it a level gets in advance.
#include <algorithm>
#include <utility>
#include <vector>

#include "client/battle/pools/battle_pool_manager.h"

using namespace MatchThree;

namespace {

using P = ParticalType;
using F = FrameType;
using S = SkeletonType;
using Order = BattleOrderInLayer;

// Any of the three enumerations.
struct Key {
    // Implicit on purpose of the tables below, which mix enumerators of all three types. Their
    // values index one shared vector, so they must not overlap: with two equal values, the later
    // template would replace the earlier one.
    template <class Enum>
    constexpr Key(Enum key) : value(static_cast<int>(key)) {}
    int value;
};

// The list that decides which rows exist. A key used in one of the other tables must also stand
// here, or Row throws while the manager is being constructed. A template that is listed here but
// has no count is not preloaded; it is loaded at its first spawn.
constexpr std::pair<Key, const char*> kTemplates[] = {
    {P::bomb, "eff_bomb_small"},
    {P::bomb_with_bomb, "eff_bomb_big"},
    {P::Chocolate, "eff_element_chocolate"},
    {P::Colorstone_blue, "eff_element_colorstone_blue"},
    {P::Colorstone_green, "eff_element_colorstone_green"},
    {P::Colorstone_orange, "eff_element_colorstone_orange"},
    {P::Colorstone_purple, "eff_element_colorstone_purple"},
    {P::Colorstone_red, "eff_element_colorstone_red"},
    {P::Colorstone_yellow, "eff_element_colorstone_yellow"},
    {P::Fence, "eff_element_fence"},
    {P::Fengmi, "eff_element_fengmi"},
    {P::Giftbox_blue, "eff_element_giftbox_blue"},
    {P::Giftbox_green, "eff_element_giftbox_green"},
    {P::Giftbox_orange, "eff_element_giftbox_orange"},
    {P::Giftbox_purple, "eff_element_giftbox_purple"},
    {P::Giftbox_red, "eff_element_giftbox_red"},
    {P::Giftbox_yellow, "eff_element_giftbox_yellow"},
    {P::Hardrock, "eff_element_hardrock"},
    {P::Icebrick_low, "eff_element_icebrick_low"},
    {P::Icebrick_middle, "eff_element_icebrick_middle"},
    {P::Icebrick_top, "eff_element_icebrick_top"},
    {P::Icecake, "eff_element_icecake"},
    {P::Smoke, "eff_element_smoke"},
    {P::Snow_low, "eff_element_snow_low"},
    {P::Snow_middle, "eff_element_snow_middle"},
    {P::Snow_top, "eff_element_snow_top"},
    {P::Whitechocolate, "eff_element_whitechocolate"},
    {P::Walnut, "eff_element_walnut"},
    {P::Fly_Partical, "eff_fly_partical"},
    {P::Obstacle, "eff_element_obstacle"},
    {P::qizi_blue, "eff_qizi_blue"},
    {P::qizi_green, "eff_qizi_green"},
    {P::qizi_orange, "eff_qizi_orange"},
    {P::qizi_purple, "eff_qizi_purple"},
    {P::qizi_red, "eff_qizi_red"},
    {P::qizi_yellow, "eff_qizi_yellow"},
    {P::qizi_light, "eff_qizi_light"},
    {P::qizi_point, "eff_qizi_point"},
    {P::Lamp, "eff_element_lamp"},
    {P::JellyCake, "eff_element_jellycake"},
    {P::fly_bomb, "eff_fish_bomb"},
    {P::quanxiao_qizi_linked, "eff_quanxiao_target_linked"},
    {P::white_choc_grow, "eff_white_choc_grow"},
    {P::step_bomb, "step_bomb"},
    {P::swap_effqizi, "swap_effqizi"},
    {P::door, "eff_door"},
    {P::quanxiao_qiu_boom, "eff_quanxiao_qiu_boom"},
    {P::quanxiao_qizi_bomb, "eff_quanxiao_target_bomb"},
    {P::egg_close_over, "fx_element_egg_close_over"},
    {P::egg_d_over, "fx_element_egg_d_over"},
    {P::egg_ready, "fx_element_egg_ready"},
    {P::egg_bullet, "fx_element_egg_bullet"},
    {P::egg_bomb, "fx_egg_bomb"},
    {P::step_to_eff, "step_to_eff"},
    {F::vine, "eff_element_vine"},
    {F::mushroom, "eff_element_mushroom"},
    {F::fly_frame, "eff_fly_frame"},
    {F::fly_comprose_frame, "eff_fly_comprose"},
    {F::quanxiao_qizi, "eff_quanxiao_qiu"},
    {F::quanxiao_qizi_bullet, "eff_quanxiao_bullet"},
    {F::quanxiao_quanxiao, "eff_quanxiao_quanxiao_qiu"},
    {F::jelly_1, "eff_element_jellycake_1"},
    {F::jelly_2, "eff_element_jellycake_2"},
    {F::jelly_3, "eff_element_jellycake_3"},
    {F::jelly_4, "eff_element_jellycake_4"},
    {F::jelly_5, "eff_element_jellycake_5"},
    {F::jelly_6, "eff_element_jellycake_6"},
    {F::jelly_7, "eff_element_jellycake_7"},
    {F::jelly_8, "eff_element_jellycake_8"},
    {F::jellycake_bg, "eff_element_jellycake_bg"},
    {F::jellycake_up, "eff_element_jellycake_up"},
    {F::zhizhuwang_lump_start, "eff_element_zhizhuwang1"},
    {F::penguin, "eff_element_penguin"},
    {F::move_hint, "eff_move_hint"},
    {F::effqizi_composed, "eff_effqizi_composed"},
    {F::exit, "eff_exit"},
    {F::prop_throw, "eff_throw"},
    {F::coin_fly, "coin_fly"},
    {F::direction, "direction"},
    {F::jam, "eff_element_jam"},
    {F::zhizhuwang_net_start, "eff_element_zhizhuwang"},
    {F::fly_tip, "eff_flytip"},
    {F::hardrock_shake, "eff_hardrock_shake"},
    {S::choc_spread, "eff_choc_spread"},
    {S::choc_appear, "eff_choc_appear"},
    {S::white_choc_spread, "eff_white_choc_spread"},
    {S::white_choc_appear, "eff_white_choc_appear"},
    {S::egg, "eff_element_egg"},
    {S::chocolate_machine, "eff_element_chocolate_machine"},
};

// Preloads `each` copies for every obstacle of the kind, but no fewer than `atLeast`.
struct LevelRule {
    // One of these in the level is enough for the rule to apply, but just the first is counted.
    // Two Ele_Transmit_In and two Ele_Transmit_Out therefore make 2 * 2 = 4 doors, not 8.
    std::vector<MyElement> kinds;
    // Each key gets the full count; it is not shared out among them.
    std::vector<Key> keys;
    int atLeast = 0;
    // With 0, the number in the level stops mattering and atLeast is the exact count.
    int each = 1;
    // The constructor writes this to the rows of the rule, the default included, and so replaces
    // what they had.
    int order = Order::BackGround;
};

// Some counts worked out: 3 vines preload max(10, 3) = 10 copies and 12 vines preload 12. Jam gets
// 50, whether the level has one or eighty. Three eggs give max(0, 1 * 3) = 3 copies of the egg but
// max(0, 4 * 3) = 12 bullets. No key stands in two rules; if one did, the later rule would win for
// both count and order.
const LevelRule kLevelRules[] = {
    {{Ele_Vine}, {F::vine}, 10},
    {{Ele_Mushroom}, {F::mushroom}},
    {{Ele_ChocMachine}, {S::chocolate_machine}},
    {{Ele_JellyCake}, {F::jelly_1, F::jelly_2, F::jelly_3, F::jelly_4, F::jelly_5, F::jelly_6, F::jelly_7, F::jelly_8}},
    {{Ele_JellyCake}, {P::JellyCake, F::jellycake_bg, F::jellycake_up}},
    {{Ele_Chocolate, Ele_ChocMachine}, {P::Chocolate}, 2, 0},
    {{Ele_Chocolate, Ele_ChocMachine}, {S::choc_spread, S::choc_appear}, 2, 0, Order::Effect_Chocolate},
    {{Ele_ColourStone}, {P::Colorstone_blue, P::Colorstone_green, P::Colorstone_orange}, 10},
    {{Ele_ColourStone}, {P::Colorstone_purple, P::Colorstone_red, P::Colorstone_yellow}, 10},
    {{Ele_Fence}, {P::Fence}, 10},
    {{Ele_Honey}, {P::Fengmi}, 30},
    {{Ele_Gift}, {P::Giftbox_blue, P::Giftbox_green, P::Giftbox_orange}, 10},
    {{Ele_Gift}, {P::Giftbox_purple, P::Giftbox_red, P::Giftbox_yellow}, 10},
    {{Ele_HardStone}, {P::Hardrock, F::hardrock_shake}, 10},
    {{Ele_IceBrick}, {P::Icebrick_low, P::Icebrick_middle, P::Icebrick_top}, 10},
    {{Ele_Ice}, {P::Icecake}, 10},
    {{Ele_Jam}, {F::jam}, 50, 0},
    {{Ele_Snow}, {P::Snow_low, P::Snow_middle, P::Snow_top}, 10},
    {{Ele_Waltnut}, {P::Walnut}},
    {{Ele_WhiteChoc}, {P::Whitechocolate}, 50, 0},
    {{Ele_WhiteChoc}, {S::white_choc_spread, S::white_choc_appear, P::white_choc_grow}, 50, 0, Order::Effect_Chocolate},
    {{Ele_Liquorice}, {P::Obstacle}, 10},
    {{Ele_Marshmallow_Lump, Ele_Marshmallow_Net}, {F::zhizhuwang_lump_start, F::zhizhuwang_net_start}, 50, 0},
    {{Ele_BearBottomIce}, {F::penguin}},
    {{Ele_CollectOut}, {F::exit}},
    {{Ele_Lamp}, {P::Lamp}},
    {{Ele_Transmit_In, Ele_Transmit_Out}, {P::door}, 0, 2},
    {{Ele_Egg}, {S::egg}, 0, 1, Order::Egg},
    {{Ele_Egg}, {P::egg_close_over, P::egg_d_over, P::egg_ready, P::egg_bomb}},
    {{Ele_Egg}, {P::egg_bullet}, 0, 4},
};

// Each piece that bursts shows a light and a point besides its colour's effect, so two colour bombs that clear the
// board at once take one of each for every cell.
constexpr int kWholeBoard = 9 * 9;

// Counts that do not depend on the level. The constructor sets them once, and SetPreloadCounts
// leaves them alone because none of these keys appears in a level rule. A key put into both tables
// would take the rule's count as soon as a level has the rule's kind, and keep it afterwards.
constexpr std::pair<Key, int> kFixedCounts[] = {
    {F::direction, 10},
    {F::fly_tip, 10},
    {P::bomb, 10},
    {P::bomb_with_bomb, 1},
    {F::fly_frame, 15},
    {F::quanxiao_qizi, 5},
    {F::quanxiao_qizi_bullet, 20},
    {F::quanxiao_quanxiao, 1},
    {F::move_hint, 10},
    {F::effqizi_composed, 5},
    {F::coin_fly, 20},
    {P::Smoke, 10},
    {P::quanxiao_qiu_boom, 10},
    {P::quanxiao_qizi_bomb, 20},
    {P::Fly_Partical, 10},
    {F::fly_comprose_frame, 10},
    {P::qizi_blue, 20},
    {P::qizi_green, 20},
    {P::qizi_orange, 20},
    {P::qizi_purple, 20},
    {P::qizi_red, 20},
    {P::qizi_yellow, 20},
    {P::qizi_light, kWholeBoard},
    {P::qizi_point, kWholeBoard},
    {P::fly_bomb, 20},
    {P::quanxiao_qizi_linked, 20},
    {P::step_bomb, 20},
    {P::swap_effqizi, 20},
    {P::step_to_eff, 15},
    {F::prop_throw, 5},
};

// For these, SpawnRow gives the order to all that the template draws instead of to a skeleton on
// its root alone. Four of them, the net, the exit, the jam and the egg's bullet, also stand in
// level rules, which give them the background order first.
constexpr std::pair<Key, int> kOrdersOfEveryRenderer[] = {
    {F::quanxiao_qizi, Order::Effect_quanxiao_qiu},
    {F::quanxiao_qizi_bullet, Order::Effect_quanxiao},
    {F::zhizhuwang_net_start, Order::Effect_MarshMallow},
    {F::exit, Order::Effect_Exit},
    {F::jam, Order::Effect_Jam},
    {P::egg_bullet, Order::Effect_Egg_Light},
};

}  // namespace

BattlePoolManager::BattlePoolManager() {
    // One vector serves all three enumerations, so Count has to lie above every key in use. A key
    // beyond it makes at() throw in the next line.
    battleTemplates_.resize(static_cast<size_t>(SkeletonType::Count));
    // Has to come first: emplace makes the row, with no preloading and the background order, and
    // the steps below fill in rows that exist. Values with no template stay empty, and SpawnRow
    // answers null for them.
    for (const auto& [key, assetName] : kTemplates) battleTemplates_.at(key.value).emplace().assetName = assetName;
    for (const auto& [key, count] : kFixedCounts) Row(key.value).preloadCount = count;

    // The orders hold whatever the level, for the kinds that come into it later.
    for (const LevelRule& rule : kLevelRules) {
        for (const Key key : rule.keys) Row(key.value).sortingOrder = rule.order;
    }
    // ordersEveryRenderer stays false here, so SpawnRow applies this order through a skeleton on
    // the template's root.
    Row(Key(P::qizi_point).value).sortingOrder = Order::Effect_qizi_light;
    // Must follow the loop over the rules, which would otherwise put the background order back on
    // the net, the exit, the jam and the egg's bullet.
    for (const auto& [key, order] : kOrdersOfEveryRenderer) {
        TemplateEntity& row = Row(key.value);
        row.sortingOrder = order;
        row.ordersEveryRenderer = true;
    }
}

// Turns the level's obstacles into preload counts, which createPool reads right afterwards. It
// changes counts and not orders.
void BattlePoolManager::SetPreloadCounts(const OrderedMap<MyElement, int>& elements) {
    for (const LevelRule& rule : kLevelRules) {
        // A rule with none of its kinds in the level is skipped rather than set to 0, so its rows
        // keep the count of an earlier level.
        if (std::ranges::none_of(rule.kinds, [&](MyElement kind) { return elements.contains(kind); })) continue;
        // The larger number wins: 14 fences give max(10, 1 * 14) = 14 copies, while 4 give 10.
        const int count = std::max(rule.atLeast, rule.each * elements.valueOr(rule.kinds.front()));
        for (const Key key : rule.keys) Row(key.value).preloadCount = count;
    }
}
