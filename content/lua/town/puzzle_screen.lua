-- The pull puzzle.
--
-- open { onBack, onResult = function(won) return 0 end }; the last is optional, and answers the coins that the result
-- earned.

local Place = require "lua/town/place"
local widgets = require "lua/common/widgets"

local puzzle_screen = {}

local place, proxy

local function start(arguments)
    place:hint("Swipe the bars to get the rabbit its carrot.")
    proxy = Puzzle.PuzzleGameProxy()
    proxy:GameStart(place.root, function(won)
        local prize = arguments.onResult and arguments.onResult(won) or 0
        local praise = prize > 0 and ("Crunch! Well done: +%d coins."):format(prize) or "Crunch! Well done."
        place:hint(won and praise or "Splash! Try again.")
        -- The rabbit has eaten it.
        if won then place.root:Find("carrot").active = false end
        GameApp.App.AudioMgr:PlaySFX(won and "sfx_level_win" or "sfx_level_fail")
    end)
end

function puzzle_screen.open(arguments)
    place = Place.open("PullPuzzle", "Carrot Crossing", arguments.onBack)
    place.hud:Find("retry").active = true
    widgets.onClick(place.hud, "retry", function()
        proxy:GameExit()
        place.root:Destroy()
        place.root = widgets.instantiate("PullPuzzle")
        start(arguments)
    end)
    start(arguments)
end

function puzzle_screen.back()
    place.onBack()
end

function puzzle_screen.close()
    proxy:GameExit()
    place:close()
end

return puzzle_screen
