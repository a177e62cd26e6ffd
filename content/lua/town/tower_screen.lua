-- The endless tower.
--
-- open { onBack, onPlay = function(level) end, level = 1 }, where `level` is the first that is not yet won.

local Place = require "lua/town/place"

local tower_screen = {}

local LEVEL_COUNT = 1000
local LOCKED, PLAYING, CLEAR, INVALID = 0, 1, 2, 3
local HARD_EVERY, GIFT_EVERY = 5, 4

local place

local function statusOf(level, current)
    if level > LEVEL_COUNT then return INVALID end
    if level == current then return PLAYING end
    return level < current and CLEAR or LOCKED
end

-- A tower is filled anew whenever it is moved to the other end of the column.
local function fill(tower, current, onPlay)
    for slot, entry in ipairs(tower.LevelEntries) do
        local level = tower.MaxLevelId - tower.LevelsOfTower + slot
        local info = InfinityLevel.LevelEntryInfo()
        info.levelId = level
        info.statusIntValue = statusOf(level, current)
        info.levelDifficultyIntValue = level % HARD_EVERY == 0 and 1 or 0
        info.hasGift = level > current and level % GIFT_EVERY == 0
        entry:SetLevelEntryInfo(info)
        entry:AddClickListener(level == current and function() onPlay(level) end or nil)
        -- A drag does not move the map while it is over a collider.
        entry:GetComponent("BoxCollider").enabled = level == current
    end
end

function tower_screen.open(arguments)
    local current = math.min(arguments.level or 1, LEVEL_COUNT)
    place = Place.open("TowerMap", "Endless Tower", arguments.onBack)
    for _, tower in ipairs(place.root:GetComponentsInChildren("Tower")) do
        tower.OnTowerIndexChange:Add(function() fill(tower, current, arguments.onPlay) end)
    end

    local scroll = place.root:GetComponent("ScrollScript")
    scroll:InitLevelData(LEVEL_COUNT)
    scroll:SetScrollPositionToLevel(current)
    scroll:StartScrolling()
end

function tower_screen.back()
    place.onBack()
end

function tower_screen.close()
    place:close()
end

return tower_screen
