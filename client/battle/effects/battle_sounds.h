// The sounds of a battle.
#pragma once

#include <cstdint>

#include "engine/board/enums/element_enums.h"
#include "engine/board/support/ordered_map.h"

// Ids in the audio manager's playlist. A sound's clip is "sfx_" and its name here.
enum class BattleSound : int32_t {
    bomb = 20,
    bomb_and_missile = 21,
    combine_eff_qizi = 22,
    fish_1 = 23,
    gem_1 = 24,
    gem_2 = 25,
    gem_3 = 26,
    gem_4 = 27,
    gem_5 = 28,
    gem_6 = 29,
    gem_7 = 30,
    gem_8 = 31,
    gem_drop = 32,
    missile = 33,
    missile_and_missile = 34,
    allclear = 35,
    level_fail = 36,
    icecake = 37,
    shuffling = 38,
    swappieces = 39,
    icebear = 40,
    allclear_and_allclear = 41,
    bomb_and_bomb = 42,
    fish_and_fish = 43,
    goal_complete = 44,
    prop_slingshot = 45,
    steps_add = 46,
    bigbomb = 56,
    fence = 62,
    hammer = 63,
    honey = 64,
    icebrick = 65,
    jellycake_all = 66,
    jellycake_one = 67,
    mushroom_all = 68,
    mushroom_overturn = 69,
    walnut = 70,
    chocolate_clear = 73,
    chocolate_grow = 74,
    colorstone_clear = 75,
    combine_hint = 76,
    giftbox_clear = 77,
    gold_fly = 78,
    hardstone_clear = 79,
    jam_grow = 80,
    obstacle_clear = 82,
    snow_clear = 83,
    vine_clear = 85,
    elimate1 = 87,
    elimate2 = 88,
    fruitdish_clear = 89,
    zhizhuwang_clear = 91,
    zhizhuwang_grow = 92,
    egg_liquid_down = 100,
    egg_liquid_out = 101,
    step_to_eff = 102,
    prop_before_level = 103,
    fish_bomb = 116,
    quanxiao_target_bomb = 117,
    swap = 118,
    prop_slingshotappear = 119,
    egg_eliminate = 124,
};

// Starts loading the sounds that every battle has, and those of the level's obstacles.
void RequestBattleSounds(const MatchThree::OrderedMap<MatchThree::MyElement, int>& elements);

// Once, at the player's volume for sound effects.
void PlaySound(BattleSound sound, float delay = 0.0f);
void StopSound(BattleSound sound);
