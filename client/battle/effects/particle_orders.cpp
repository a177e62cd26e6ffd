/*
 * Gives a particle effect its sorting orders from a constant table of rows. An index from effect
 * type to row is worked out at compile time, so that a call reads one array element instead of
 * searching the rows. The row's scope then picks the renderers that take the order, and an
 * optional second order goes to the effect's smoke child. Table and index are both constant, so
 * calls share no changing state.
 */
#include "client/battle/effects/particle_orders.h"

#include <array>
#include <cstdint>
#include <optional>

#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/nodes.h"
#include "platform/render/renderer.h"

namespace {

using Order = BattleOrderInLayer;

// Which renderers of an effect take the order.
enum class Scope { Own, Rocket, All, GroupAndAll };

// The rows fill this by position, so the order of the members matters. A row of three values, such
// as Fence, leaves smokeOrder empty, and the smoke step is then skipped.
struct Row {
    ParticalType type;
    Scope scope;
    int order;
    // For the child named eff_element_smoke, independent of the scope.
    std::optional<int> smokeOrder = {};
};

// An effect without a row keeps its template's orders.
constexpr Row kRows[] = {
    {ParticalType::bomb, Scope::GroupAndAll, Order::Bomb},
    {ParticalType::bomb_with_bomb, Scope::GroupAndAll, Order::Bomb},
    {ParticalType::Chocolate, Scope::All, Order::Effect_Chocolate},
    {ParticalType::Colorstone_blue, Scope::Own, Order::Effect_Colorstone_blue},
    {ParticalType::Colorstone_green, Scope::Own, Order::Effect_Colorstone_green},
    {ParticalType::Colorstone_orange, Scope::Own, Order::Effect_Colorstone_orange},
    {ParticalType::Colorstone_purple, Scope::Own, Order::Effect_Colorstone_purple},
    {ParticalType::Colorstone_red, Scope::Own, Order::Effect_Colorstone_red},
    {ParticalType::Colorstone_yellow, Scope::Own, Order::Effect_Colorstone_yellow},
    {ParticalType::Fence, Scope::Own, Order::Effect_Fence},
    {ParticalType::Fengmi, Scope::Own, Order::Effect_Fengmi, Order::Effect_Smoke},
    {ParticalType::Giftbox_blue, Scope::Own, Order::Effect_Giftbox_blue},
    {ParticalType::Giftbox_green, Scope::Own, Order::Effect_Giftbox_green},
    {ParticalType::Giftbox_orange, Scope::Own, Order::Effect_Giftbox_orange},
    {ParticalType::Giftbox_purple, Scope::Own, Order::Effect_Giftbox_purple},
    {ParticalType::Giftbox_red, Scope::Own, Order::Effect_Giftbox_red},
    {ParticalType::Giftbox_yellow, Scope::Own, Order::Effect_Giftbox_yellow},
    {ParticalType::Hardrock, Scope::Own, Order::Effect_Hardrock, Order::Effect_Smoke},
    {ParticalType::Icebrick_low, Scope::Own, Order::Effect_Icebrick_low, Order::Effect_Smoke_Add},
    {ParticalType::Icebrick_middle, Scope::Own, Order::Effect_Icebrick_middle, Order::Effect_Smoke},
    {ParticalType::Icebrick_top, Scope::Own, Order::Effect_Icebrick_top, Order::Effect_Smoke_Add},
    {ParticalType::Icecake, Scope::Own, Order::Effect_Icecake, Order::Effect_Smoke_Add},
    {ParticalType::Snow_low, Scope::Own, Order::Effect_Snow_low},
    {ParticalType::Snow_middle, Scope::Own, Order::Effect_Snow_middle},
    {ParticalType::Snow_top, Scope::Own, Order::Effect_Snow_top},
    {ParticalType::Walnut, Scope::Own, Order::Effect_Walnut},
    {ParticalType::Obstacle, Scope::Own, Order::Effect_Obstacle},
    {ParticalType::Whitechocolate, Scope::All, Order::Effect_Whitechocolate},
    {ParticalType::white_choc_grow, Scope::All, Order::Effect_Whitechocolate},
    {ParticalType::Fly_Partical, Scope::Rocket, Order::Effect_Fly},
    {ParticalType::qizi_blue, Scope::Own, Order::Effect_qizi_blue},
    {ParticalType::qizi_green, Scope::Own, Order::Effect_qizi_green},
    {ParticalType::qizi_orange, Scope::Own, Order::Effect_qizi_orange},
    {ParticalType::qizi_purple, Scope::Own, Order::Effect_qizi_purple},
    {ParticalType::qizi_red, Scope::Own, Order::Effect_qizi_red},
    {ParticalType::qizi_yellow, Scope::Own, Order::Effect_qizi_yellow},
    {ParticalType::Lamp, Scope::Own, Order::Lamp},
    {ParticalType::fly_bomb, Scope::All, Order::Effect_Fly},
    {ParticalType::quanxiao_qizi_linked, Scope::All, Order::Effect_quanxiao_bomb},
    {ParticalType::quanxiao_qizi_bomb, Scope::All, Order::Effect_quanxiao_bomb},
    {ParticalType::step_bomb, Scope::All, Order::Bomb},
    {ParticalType::swap_effqizi, Scope::All, Order::Swap_Effectqizi},
    {ParticalType::door, Scope::GroupAndAll, Order::Door},
    {ParticalType::quanxiao_qiu_boom, Scope::GroupAndAll, Order::Effect_quanxiao_bomb},
    {ParticalType::egg_close_over, Scope::All, Order::Effect_Egg_Light},
    {ParticalType::egg_d_over, Scope::All, Order::Effect_Egg_Light},
    {ParticalType::egg_ready, Scope::All, Order::Effect_Egg_Light},
    {ParticalType::egg_bomb, Scope::All, Order::Effect_Egg_Light},
};

// The row of each type, -1 for none: a board that bursts looks up hundreds in a frame.
constexpr auto kRowOfType = [] {
    // One slot for each value below Count, so a type numbered at or above Count cannot have a row.
    // An int8_t holds row numbers up to 127; a table grown beyond that needs a wider type, as row
    // 128 would turn negative and read as no row.
    std::array<int8_t, static_cast<size_t>(ParticalType::Count)> rows{};
    // Zero is a real row, that of bomb. Left at zero, each type without a row would take the
    // bomb's orders.
    rows.fill(-1);
    for (size_t row = 0; row < std::size(kRows); ++row) {
        // If a type had two rows, the later would win. A type outside the array makes at() throw,
        // which in a constant expression stops the build.
        rows.at(static_cast<size_t>(kRows[row].type)) = static_cast<int8_t>(row);
    }
    return rows;
}();

// Accepts a null node and a node without a renderer, so that a child looked up by name can be
// passed straight in. Children of the node are not touched.
void SetOwnOrder(const tf::Node* node, int order) {
    if (auto* renderer = node ? node->Get<tf::Renderer>() : nullptr) renderer->sortingOrder = order;
}

}  // namespace

void ApplyParticleOrders(tf::Node& effect, ParticalType type) {
    const auto index = static_cast<size_t>(type);
    // The cast turns a negative value into a huge one, so one comparison covers both ends of the
    // range. It has to come first, since the second test reads the array.
    if (index >= kRowOfType.size() || kRowOfType[index] < 0) return;
    const Row* row = &kRows[kRowOfType[index]];
    switch (row->scope) {
        case Scope::Own: SetOwnOrder(&effect, row->order); break;
        // The order goes to the rocket_fly child alone; the effect's root keeps what it has.
        case Scope::Rocket: SetOwnOrder(effect.Find("rocket_fly"), row->order); break;
        // Falls through on purpose: a door has its group order set first and then goes through the
        // step for all renderers with the same number.
        case Scope::GroupAndAll: SetGroupOrder(&effect, row->order); [[fallthrough]];
        case Scope::All: SetAllOrders(&effect, row->order); break;
    }
    // Comes after the switch, so that the smoke's own order would also hold in a row whose scope
    // covers all renderers. For Hardrock the root gets Effect_Hardrock and the smoke Effect_Smoke.
    if (row->smokeOrder) SetOwnOrder(effect.Find("eff_element_smoke"), *row->smokeOrder);
}
