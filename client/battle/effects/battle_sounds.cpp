/*
 * Maps each battle sound to its clip and decides when that clip is loaded. At the start of a
 * level, RequestBattleSounds queues the common clips and those that the level's elements call for.
 * PlaySound then works by id and loads a clip on the spot if it is not in the playlist yet, so the
 * early request saves time but is not a condition for playing.
 */
#include "client/battle/effects/battle_sounds.h"

#include <algorithm>
#include <vector>

#include "client/shell/media/audio_manager.h"

using namespace MatchThree;

namespace {

struct Clip {
    BattleSound sound;
    const char* name;
    // It is loaded for levels with any of these; with none, for every level.
    std::vector<MyElement> neededBy = {};
};

using enum BattleSound;
// A new BattleSound needs a row here, since PlaySound takes the clip's name from this table. A
// sound shared by several elements lists them all, and one of them in the level is enough.
const Clip kClips[] = {
    {combine_eff_qizi, "sfx_combine_eff_qizi"},
    {fish_1, "sfx_fish_1"},
    {fish_bomb, "sfx_fish_bomb"},
    {bomb, "sfx_bomb"},
    {bomb_and_missile, "sfx_bomb_and_missile"},
    {gem_1, "sfx_gem_1"},
    {gem_2, "sfx_gem_2"},
    {gem_3, "sfx_gem_3"},
    {gem_4, "sfx_gem_4"},
    {gem_5, "sfx_gem_5"},
    {gem_6, "sfx_gem_6"},
    {gem_7, "sfx_gem_7"},
    {gem_8, "sfx_gem_8"},
    {gem_drop, "sfx_gem_drop"},
    {missile, "sfx_missile"},
    {missile_and_missile, "sfx_missile_and_missile"},
    {allclear_and_allclear, "sfx_allclear_and_allclear"},
    {bomb_and_bomb, "sfx_bomb_and_bomb"},
    {fish_and_fish, "sfx_fish_and_fish"},
    {goal_complete, "sfx_goal_complete"},
    {prop_slingshot, "sfx_prop_slingshot"},
    {steps_add, "sfx_steps_add"},
    {quanxiao_target_bomb, "sfx_quanxiao_target_bomb"},
    {allclear, "sfx_allclear"},
    {level_fail, "sfx_level_fail"},
    {shuffling, "sfx_shuffling"},
    {swappieces, "sfx_swappieces"},
    {swap, "sfx_swap"},
    {prop_slingshotappear, "sfx_prop_slingshotappear"},
    {bigbomb, "sfx_bigbomb"},
    {hammer, "sfx_hammer"},
    {combine_hint, "sfx_combine_hint"},
    {gold_fly, "sfx_gold_fly"},
    {elimate1, "sfx_elimate1"},
    {elimate2, "sfx_elimate2"},
    {step_to_eff, "sfx_step_to_eff"},
    {prop_before_level, "sfx_prop_before_level"},
    {vine_clear, "sfx_vine_clear", {Ele_Vine}},
    {egg_liquid_down, "sfx_egg_liquid_down", {Ele_Egg}},
    {egg_liquid_out, "sfx_egg_liquid_out", {Ele_Egg}},
    {egg_eliminate, "sfx_egg_eliminate", {Ele_Egg}},
    {mushroom_all, "sfx_mushroom_all", {Ele_Mushroom}},
    {mushroom_overturn, "sfx_mushroom_overturn", {Ele_Mushroom}},
    {jellycake_all, "sfx_jellycake_all", {Ele_JellyCake}},
    {jellycake_one, "sfx_jellycake_one", {Ele_JellyCake}},
    {chocolate_clear, "sfx_chocolate_clear", {Ele_Chocolate, Ele_ChocMachine, Ele_WhiteChoc}},
    {chocolate_grow, "sfx_chocolate_grow", {Ele_Chocolate, Ele_ChocMachine, Ele_WhiteChoc}},
    {colorstone_clear, "sfx_colorstone_clear", {Ele_ColourStone}},
    {fence, "sfx_fence", {Ele_Fence}},
    {honey, "sfx_honey", {Ele_Honey, Ele_BearInHoney}},
    {giftbox_clear, "sfx_giftbox_clear", {Ele_Gift}},
    {hardstone_clear, "sfx_hardstone_clear", {Ele_HardStone}},
    {icebrick, "sfx_icebrick", {Ele_IceBrick}},
    {icecake, "sfx_icecake", {Ele_Ice}},
    {jam_grow, "sfx_jam_grow", {Ele_Jam}},
    {snow_clear, "sfx_snow_clear", {Ele_Snow}},
    {walnut, "sfx_walnut", {Ele_Waltnut}},
    {obstacle_clear, "sfx_obstacle_clear", {Ele_Liquorice}},
    {zhizhuwang_clear, "sfx_zhizhuwang_clear", {Ele_Marshmallow_Lump, Ele_Marshmallow_Net}},
    {zhizhuwang_grow, "sfx_zhizhuwang_grow", {Ele_Marshmallow_Lump, Ele_Marshmallow_Net}},
    {icebear, "sfx_icebear", {Ele_BearBottomIce}},
    {fruitdish_clear, "sfx_fruitdish_clear", {Ele_FruitDish}},
};

// Played by name, by the battle and its screens.
const char* const kPlayedByName[] = {"sfx_collection",    "sfx_skill_throw", "sfx_doublefish_in", "sfx_shuffling",
                                     "sfx_goal_complete", "sfx_star",        "sfx_level_win",     "sfx_level_fail"};

}  // namespace

void RequestBattleSounds(const OrderedMap<MyElement, int>& elements) {
    const auto isPresent = [&](MyElement kind) { return elements.contains(kind); };
    // Only the keys of the map matter, not the counts, so an element listed with a count of zero
    // still brings in its sounds. A level with Ele_Honey but no Ele_BearInHoney loads the honey
    // clip, and a level without Ele_Vine skips the vine clip.
    for (const Clip& clip : kClips) {
        if (!clip.neededBy.empty() && std::ranges::none_of(clip.neededBy, isPresent)) continue;
        AudioManager::Instance().AsyncLoadClip(static_cast<int>(clip.sound), clip.name, /*addToPlaylist=*/true,
                                               /*dontrelease=*/clip.sound == bomb);
    }
    // These are preloaded without an id, because their callers use the name. Three of them, for
    // shuffling, a completed goal and a failed level, also have rows in kClips and can therefore
    // be reached both ways.
    for (const char* name : kPlayedByName) AudioManager::Instance().PreloadClip(name);
}

void PlaySound(BattleSound sound, float delay) {
    AudioManager& audio = AudioManager::Instance();
    const int id = static_cast<int>(sound);
    // It may still be loading, or belong to an obstacle that a skill has brought into the level.
    if (!audio.IsInPlaylist(id)) {
        // Uses LoadClip and not the asynchronous call, because PlaySFX follows at once and looks
        // the clip up by its id.
        audio.LoadClip(id, std::ranges::find(kClips, sound, &Clip::sound)->name, /*addToPlaylist=*/true,
                       /*dontrelease=*/false);
    }
    audio.PlaySFX(id, delay);
}

void StopSound(BattleSound sound) {
    // PlaySound hands out no handle, so a sound is stopped by its id, whoever started it.
    AudioManager::Instance().StopSFX(static_cast<int>(sound));
}
