-- The ways between the screens, and what each one adds to the player's progress. No screen knows another.

local battle_screen = require "lua/battle/battle_screen"
local level_dialog = require "lua/menu/level_dialog"
local level_list = require "lua/menu/level_list"
local levels = require "lua/common/levels"
local machine_screen = require "lua/town/machine_screen"
local progress = require "lua/common/progress"
local puzzle_screen = require "lua/town/puzzle_screen"
local screens = require "lua/common/screens"
local settings_dialog = require "lua/menu/settings_dialog"
local tower_screen = require "lua/town/tower_screen"
local town_screen = require "lua/town/town_screen"

local routes = {}

local PUZZLE_PRIZE = 50

local function offerLevel(level)
    if not levels[level] then return end
    local title = "Level " .. level
    level_dialog.open(level, title, function(boosters)
        screens.show(battle_screen, {
            level = level,
            title = title,
            boosters = boosters,
            onWin = function(stars) progress.recordWin(level, stars) end,
            onLeave = routes.levels,
            onRetry = function() routes.levels(function() offerLevel(level) end) end,
            onNext = function() routes.levels(function() offerLevel(level + 1) end) end,
        })
    end)
end

-- The tower's floors go through the levels again and again.
local function offerFloor(floor)
    local level, title = (floor - 1) % #levels + 1, "Floor " .. floor
    level_dialog.open(level, title, function(boosters)
        screens.show(battle_screen, {
            level = level,
            title = title,
            boosters = boosters,
            onWin = function() progress.raise("floors", floor) end,
            onLeave = routes.tower,
            onRetry = function() routes.tower(function() offerFloor(floor) end) end,
            onNext = routes.tower,
        })
    end)
end

local function assemble(count, price)
    if progress.coins() < price then return false end
    progress.addCoins(-price)
    progress.raise("parts", count)
    return true
end

function routes.town()
    local stars = 0
    for level in ipairs(levels) do stars = stars + progress.stars(level) end
    screens.show(town_screen, {
        stars = stars,
        onLevels = function() routes.levels() end,
        onTower = function() routes.tower() end,
        onMachine = routes.machine,
        onPuzzle = routes.puzzle,
        coins = progress.coins,
        onCoins = progress.addCoins,
        onSettings = settings_dialog.open,
        kept = progress.town(),
        onKeep = { building = progress.keepBuilding, taken = progress.keepTaken },
    })
end

function routes.levels(whenOpen)
    screens.show(level_list, { onChoose = offerLevel, onBack = routes.town }, whenOpen)
end

function routes.tower(whenOpen)
    screens.show(tower_screen, { level = progress.best("floors") + 1, onPlay = offerFloor, onBack = routes.town }, whenOpen)
end

function routes.machine()
    screens.show(machine_screen, {
        assembled = progress.best("parts"),
        onAssemble = assemble,
        coins = progress.coins,
        onBack = routes.town,
    })
end

function routes.puzzle()
    -- Its prize comes with the first win; after that it is only for fun.
    local function onResult(won)
        if not won or progress.best("puzzle") > 0 then return 0 end
        progress.addCoins(PUZZLE_PRIZE)
        progress.raise("puzzle", 1)
        return PUZZLE_PRIZE
    end
    screens.show(puzzle_screen, { onBack = routes.town, onResult = onResult })
end

return routes
