/*
 * Registers the bonus's coin settings, its running total and its fast-forward with the script
 * module; scripts obtain the controller through the static getInstance and call the bound methods
 * on what it returns.
 */
#include "client/battle/match/lua_pieces_match_control.h"

#include "client/battle/match/pieces_match_control.h"
#include "platform/script/binder.h"

void BindPiecesMatchControl(tf::LuaModule& lua) {
    using Self = PiecesMatchControl;
    lua.Class<Self>("PiecesMatchControl")
        .Static("getInstance", &Self::getInstance)
        .Method("set_win_gold", &Self::set_win_gold)
        .Method("set_quanxiao_gold", &Self::set_quanxiao_gold)
        .Method("set_conis_target", &Self::set_conis_target)
        .Method("get_total_gold", &Self::get_total_gold)
        .Method("add_gold", &Self::add_gold)
        .Method("set_is_skip_balance", &Self::set_is_skip_balance);
}
