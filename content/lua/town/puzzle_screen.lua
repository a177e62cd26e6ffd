-- The pull puzzle.
--
-- open { onBack, onResult = function(won) end }; the last is optional.

local Place = require "lua/town/place"
local widgets = require "lua/common/widgets"

local puzzle_screen = {}

local place, proxy

local function start(onResult)
    place:hint("Swipe the bars to get the rabbit its carrot.")
    proxy = Puzzle.PuzzleGameProxy()
    proxy:GameStart(place.root, function(won)
        place:hint(won and "Crunch! Well done." or "Splash! Try again.")
        GameApp.App.AudioMgr:PlaySFX(won and "sfx_level_win" or "sfx_level_fail")
        if onResult then onResult(won) end
    end)
end

function puzzle_screen.open(arguments)
    place = Place.open("PullPuzzle", "Carrot Crossing", arguments.onBack)
    place.hud:Find("retry").active = true
    widgets.onClick(place.hud, "retry", function()
        proxy:GameExit()
        place.root:Destroy()
        place.root = widgets.instantiate("PullPuzzle")
        start(arguments.onResult)
    end)
    start(arguments.onResult)
end

function puzzle_screen.back()
    place.onBack()
end

function puzzle_screen.close()
    proxy:GameExit()
    place:close()
end

return puzzle_screen
