/*
 * Registers the puzzle proxy with Lua, so that scripts can construct one and call its start,
 * game-over and exit methods.
 */
#include "client/town/lua_town.h"
#include "client/town/puzzle/puzzle_game.h"
#include "platform/script/binder.h"

void BindPuzzle(tf::LuaModule& lua) {
    using Puzzle::PuzzleGameProxy;
    lua.Class<PuzzleGameProxy>("Puzzle.PuzzleGameProxy")
        .Constructor<>()
        .Method("GameStart", &PuzzleGameProxy::GameStart)
        .Method("ProcessGameOver", &PuzzleGameProxy::ProcessGameOver)
        .Method("GameExit", &PuzzleGameProxy::GameExit);
}
