-- The dialogs that interrupt or end a battle.

local dialogs = require "lua/common/dialogs"
local sound = require "lua/common/sound"
local widgets = require "lua/common/widgets"

local STAR_INTERVAL = 0.35

local battle_dialogs = {}

-- choices: resume(), retry(), leave().
function battle_dialogs.pause(choices)
    local panel = dialogs.open("PauseDialog", choices.resume)
    dialogs.bindSoundSwitches(panel)
    for button, action in pairs(choices) do dialogs.onChoice(panel, button, action) end
end

-- offer: moves, price. choices: playOn(), giveUp().
function battle_dialogs.offerMoves(offer, choices)
    local panel = dialogs.open("ContinueDialog", choices.giveUp)
    widgets.setText(panel, "offer", ("Play on with %d more moves?"):format(offer.moves))
    widgets.setText(panel, "price/Text", offer.price)
    for button, action in pairs(choices) do dialogs.onChoice(panel, button, action) end
end

local function lightStar(star, delay)
    Tween.After(delay, function()
        star.active = true
        widgets.pop(star, 2)
        sound.play("sfx_star")
    end):SetTarget(star)
end

-- result: score, coins, and stars, which are 0 for a loss. choices: next(), retry(), leave().
function battle_dialogs.result(result, choices)
    local won = result.stars > 0
    local panel = dialogs.open("ResultDialog", choices.leave)
    widgets.setText(panel, "title/Text", won and "Well done!" or "Level failed")
    widgets.setText(panel, "score", "Score " .. result.score)
    widgets.setText(panel, "coins/Text", "+" .. result.coins)
    panel:Find("coins").active = won
    for star = 1, result.stars do lightStar(panel:Find("star" .. star .. "/lit"), star * STAR_INTERVAL) end
    dialogs.onChoice(panel, "retry", choices.retry)
    dialogs.onChoice(panel, "next", won and choices.next or choices.leave)
    sound.play(won and "sfx_level_win" or "sfx_level_fail")
end

return battle_dialogs
