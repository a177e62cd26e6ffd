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

-- offer: moves, price. Short of the price, the dialog says so and only lets the player give up. choices: playOn(),
-- giveUp().
function battle_dialogs.offerMoves(offer, coins, choices)
    local panel = dialogs.open("ContinueDialog", choices.giveUp)
    local affordable = coins >= offer.price
    local text = affordable and ("Play on with %d more moves?"):format(offer.moves)
        or ("%d more moves cost %d coins, and you have %d. Win levels for more!"):format(offer.moves, offer.price, coins)
    widgets.setText(panel, "offer", text)
    widgets.setText(panel, "price/Text", offer.price)
    widgets.setEnabled(panel, "playOn", affordable)
    for button, action in pairs(choices) do dialogs.onChoice(panel, button, action) end
end

local function lightStar(star, delay)
    Tween.After(delay, function()
        star.active = true
        widgets.pop(star, 2)
        sound.play("sfx_star")
    end):SetTarget(star)
end

local RESULT = { won = "Well done!", lost = "Level failed", score = "Score ", coins = "+",
                 note = "The goals were not met. Try again!" }
local DIGITS = "0123456789"

-- Draws the glyphs of the result's texts ahead, from its template, for the frame that ends the battle.
function battle_dialogs.prepareResult(template)
    local panel = template.root:Find("panel")
    widgets.prepareGlyphs(panel, "title/Text", { RESULT.won, RESULT.lost })
    widgets.prepareGlyphs(panel, "score", RESULT.score .. DIGITS)
    widgets.prepareGlyphs(panel, "coins/Text", RESULT.coins .. DIGITS)
    widgets.prepareGlyphs(panel, "lost", RESULT.note)
    widgets.prepareGlyphs(panel, "next/Text")
end

-- result: score, coins, and stars, which are 0 for a loss. choices: next(), retry(), leave().
function battle_dialogs.result(result, choices)
    local won = result.stars > 0
    local panel = dialogs.open("ResultDialog", choices.leave)
    widgets.setText(panel, "title/Text", won and RESULT.won or RESULT.lost)
    widgets.setText(panel, "score", RESULT.score .. result.score)
    widgets.setText(panel, "coins/Text", RESULT.coins .. result.coins)
    panel:Find("coins").active = won
    panel:Find("lost").active = not won
    widgets.setText(panel, "lost", RESULT.note)
    for star = 1, result.stars do lightStar(panel:Find("star" .. star .. "/lit"), star * STAR_INTERVAL) end
    dialogs.onChoice(panel, "retry", choices.retry)
    dialogs.onChoice(panel, "next", won and choices.next or choices.leave)
    sound.play(won and "sfx_level_win" or "sfx_level_fail")
end

return battle_dialogs
