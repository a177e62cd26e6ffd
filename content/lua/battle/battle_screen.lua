-- Runs one battle, from the first move to the result.

local Hud = require "lua/battle/battle_hud"
local battle_dialogs = require "lua/battle/battle_dialogs"
local boosters = require "lua/battle/boosters"
local levels = require "lua/common/levels"
local progress = require "lua/common/progress"
local sound = require "lua/common/sound"
local widgets = require "lua/common/widgets"

local Msg = MatchThree.MsgDispatchType

local NORMAL_LEVEL = 0
local RANDOM_SEED = 0
local MORE_MOVES = { moves = 5, price = 100 }
-- The bonus shows its first specials going off, then counts the rest at once: a long one is only waiting.
local BONUS_SHOW_SECONDS = 2.5
local ANNOUNCEMENTS = { shuffle = "Shuffling", bonus = "Bonus time!", miss = "The raccoon missed!" }

local battle_screen = { scene = "battle", music = "bgm_battle" }

-- The battle in progress: the arguments of open, its controller and panel, and how far it has come.
local run

local function setCanvasCamera(name)
    Node.Find("/Canvas"):GetComponent("Canvas").camera = Node.Find(name):GetComponent("Camera")
end

local function coinsEarned()
    return PiecesMatchControl.getInstance():get_total_gold() * run.coinFactor
end

local function setPlaying(playing)
    if playing == run.playing then return end
    run.playing = playing
    if playing then
        run.battle:registerTouchEvent()
    else
        run.battle:cancelPropUse()
        run.hud:hidePropTip()
        run.battle:deregisterTouchEvent()
    end
end

local function finish(won)
    -- The missions win a level; the score only adds stars.
    local result = { score = GameScene.Director:getCurrentScore(), stars = won and math.max(run.hud.stars, 1) or 0 }
    result.coins = won and coinsEarned() or 0
    if won then
        run.hud:showCoins(result.coins)
        run.arguments.onWin(result.stars)
        progress.addCoins(result.coins)
    end
    run.battle:gameOver()
    run.hud:hideBanner()
    local arguments = run.arguments
    battle_dialogs.result(result, { leave = arguments.onLeave, retry = arguments.onRetry, next = arguments.onNext })
end

local function playOn()
    progress.addCoins(-MORE_MOVES.price)
    run.hud:showCoins(0)
    run.battle:gameReborn(MORE_MOVES.moves)
    setPlaying(true)
end

local function endPlay(won)
    setPlaying(false)
    if not won and GameScene.Director:checkHaveRebornCondition() then
        battle_dialogs.offerMoves(MORE_MOVES, progress.coins(), { playOn = playOn, giveUp = function() finish(false) end })
    else
        finish(won)
    end
end

local function pause()
    setPlaying(false)
    run.battle:gamePause()
    local function resume()
        run.battle:gameResume()
        setPlaying(true)
    end
    battle_dialogs.pause { resume = resume, retry = run.arguments.onRetry, leave = run.arguments.onLeave }
end

-- Every special left goes off inside this call, and each announces its coins: the panel shows the total once, after.
local function skipBonus()
    if not (run and run.inBonus and run.playing) then return end
    -- The battle that skips is the one to tell, even if the call should end it.
    local skipping, coins = run, PiecesMatchControl.getInstance()
    skipping.skipping = true
    local done, fault = pcall(coins.set_is_skip_balance, coins)
    skipping.skipping = nil
    if skipping.playing then skipping.hud:showCoins(coinsEarned()) end
    if not done then error(fault, 0) end
end

-- A prop says what it does before it is spent: one that aims while it waits for its target, the others at the first
-- press, which does not spend them yet.
local function pressProp(id)
    if not run.playing or not run.battle:isStateWaitSwap() then return end
    local text, aims = run.hud.props:describe(id)
    if not aims and run.describedProp ~= id then
        run.describedProp = id
        run.hud:showPropTip(text)
        return
    end
    run.battle:clickUseProp(id, true)
    if run.battle.UsingProp then
        run.hud:showPropTip(text)
    else
        run.hud:hidePropTip()
    end
end

local function markStale() run.stale = true end

-- These run inside the engine's step, so whatever would change the battle is left to update().
local MESSAGES = {
    [Msg.Msg_ScoreUpdate] = markStale,
    [Msg.Msg_MissionUpdate] = markStale,
    [Msg.Msg_StepConsume] = markStale,
    [Msg.Msg_StepToEffect] = markStale,
    [Msg.Msg_GameStateChange] = function(state)
        run.stale = true
        run.turnBegan = state == MatchThree.GameState.GameState_WaitSwap
    end,
    [Msg.Msg_UpdateSkillProgress] = function(amount) run.hud:showCharge(amount) end,
    [Msg.Msg_Shuffle] = function()
        run.hud:announce(ANNOUNCEMENTS.shuffle)
        sound.play("sfx_shuffling")
    end,
    [Msg.Msg_AllComplete] = function()
        run.inBonus = true
        PiecesMatchControl.getInstance():set_conis_target(run.hud:coinTarget())
        run.hud:announce(ANNOUNCEMENTS.bonus)
        run.hud:playNpc("cheer")
        run.hud:offerSkip()
        Tween.After(BONUS_SHOW_SECONDS, skipBonus):SetTarget(run.hud.root)
        sound.play("sfx_goal_complete")
    end,
    [Msg.Msg_GameOver] = function(won) run.outcome = { won = won } end,
}

-- What the client's views ask of the panel, or tell it.
local ACTIONS = {
    ConisChange = function() if run.playing and not run.skipping then run.hud:showCoins(coinsEarned()) end end,
    GetPropPosition = function(id) return run.hud.props:position(id) end,
    GetPropSize = function(id) return run.hud.props:size(id) end,
    UsePropSuccess = function(id)
        run.describedProp = nil
        run.hud:hidePropTip()
        run.hud.props:pay(id)
        run.hud:showCoins(0)
    end,
    PlayMonsterSkill = function() run.hud:playNpc("skill") end,
}

local function connect(battle)
    battle:luaRegistMsgReceiver(function(type, value) MESSAGES[type](value) end)
    for type in pairs(MESSAGES) do battle:addListenMsgTypeForLua(type) end
    battle:bindLuaBattleAction(function(action, id) return ACTIONS[action](id) end)
    battle:GetTargetPositionByTypeCallback(function(mission) return run.hud.missions:target(mission).position end)
    battle:SetTargetCompleteCallback(function(mission) widgets.pop(run.hud.missions:target(mission), 1.3) end)
    battle:SkillMissCallback(function()
        run.hud:announce(ANNOUNCEMENTS.miss)
        run.hud:playNpc("miss")
    end)
    battle:UpdateStepCallback(markStale)
end

-- arguments: level, title, boosters (a set of boosters.kinds), onWin(stars), and the ways out: onLeave(), onRetry(),
-- onNext().
function battle_screen.open(arguments)
    local battle, level = BattleManager(), arguments.level
    run = { battle = battle, arguments = arguments, boosters = arguments.boosters, coinFactor = 1 }

    -- One camera for the board and the panel lets collected pieces fly over both.
    setCanvasCamera("MainCamera")
    -- The client takes the props' mask from the resource cache. The result is decoded now, and not in the frame
    -- that ends the battle, which has enough to do; so are the glyphs of its texts.
    GameApp.App.ResMgr:LoadTemplate("ClippingNode", "ClippingNode")
    battle_dialogs.prepareResult(GameApp.App.ResMgr:LoadTemplate("ResultDialog", "ResultDialog"))

    -- The reader may refuse a level, and the engine a board that none of its fills can open with, as happens to the
    -- largest boards with few colours. The player goes back to where the level was offered.
    local opened, problem = pcall(function()
        battle:readyBattle(level, NORMAL_LEVEL)
        battle:intoBattle(level, NORMAL_LEVEL, RANDOM_SEED)
    end)
    if not opened then
        Log.LogError("[battle] level " .. level .. " cannot be played: " .. tostring(problem))
        arguments.onLeave()
        return
    end
    run.hud = Hud.new(arguments.title, GameScene.Director, { onProp = pressProp, onPause = pause, onSkip = skipBonus },
        ANNOUNCEMENTS)
    connect(battle)
    local skill = levels[level].skill
    if skill then
        battle:increaseSkill(skill.kind, skill.every, skill.count, skill.parameters)
        run.hud:showCharge(0)
    end
    setPlaying(true)
    battle:StartBattle()
end

local function beginTurn()
    if run.boosters then
        run.coinFactor = boosters.apply(run.battle, run.boosters)
        run.boosters = nil
        run.hud:showCoins(0)
    else
        -- Places the specials that found no room before.
        run.battle:handlePropUsedEveryStep()
    end
end

function battle_screen.update()
    if not run.playing then return end
    local stale, turnBegan, outcome = run.stale, run.turnBegan, run.outcome
    run.stale, run.turnBegan, run.outcome = nil, nil, nil
    if turnBegan then beginTurn() end
    if stale or outcome then run.hud:refresh() end
    if outcome then endPlay(outcome.won) end
end

function battle_screen.refresh()
    run.hud:showCoins(0)
end

function battle_screen.back()
    if not run.playing or not run.hud:isTouchable() then return end
    if run.inBonus then
        skipBonus()
    elseif run.battle.UsingProp then
        run.battle:cancelPropUse()
        run.hud:hidePropTip()
    else
        pause()
    end
end

function battle_screen.close()
    -- A battle that could not open has no panel.
    if run.hud then setPlaying(false) end
    run.battle:gameExit()
    if run.hud then run.hud:destroy() end
    setCanvasCamera("UICamera")
    run = nil
end

return battle_screen
