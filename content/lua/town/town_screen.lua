-- The town. Its buildings lead to the other screens, and grow with the player's stars.
--
-- open { onLevels, onTower, onMachine, onPuzzle, stars = 0, coins = function() return 0 end, onCoins = function(amount)
-- end, onSettings = function() end, kept = { buildings = {}, taken = {} }, onKeep = { building = function(id, level) end,
-- taken = function(id) end } }; all but the first four are optional. `coins` tells the purse, which onCoins fills.
-- `kept` is the town as it was left: the level of each building by its id, and the map items taken. onKeep hears of
-- every change to it.

local widgets = require "lua/common/widgets"

local town_screen = {}

local MANOR, TOWER, WORKSHOP, COTTAGE, AIRSHIP, TOTEM = 1, 2, 3, 4, 5, 6
local UNLOCKED = 2
local NORMAL, LIGHT, OBSTACLE, COLLECTABLE, BOX, DUMMY, GAS, SKELETON = 0, 1, 2, 3, 4, 5, 6, 7
local STARS_PER_LEVEL = 6
local PRIZE_SECONDS = 1.5

-- An item's id is its place in this list.
local ITEMS = {
    { kind = NORMAL, x = -4.9, y = -1.6, picture = "town_toadstool" },
    { kind = LIGHT, x = 1.1, y = -3.3, picture = "town_lamp" },
    { kind = OBSTACLE, x = -7.2, y = -6.6, picture = "town_rock" },
    { kind = COLLECTABLE, x = -0.3, y = 5.2, picture = "town_coin", coins = 5 },
    { kind = BOX, x = -2.2, y = -7.7, picture = "", coins = 25 },
    { kind = DUMMY, x = 0, y = 0 },
    { kind = GAS, x = -7.2, y = -6.3 },
    { kind = SKELETON, x = 4.4, y = -1.6, picture = "map_butterfly" },
}

local town, hud, kept, onKeep, purse

local function showCoins()
    hud:Find("coins").active = purse ~= nil
    if purse then widgets.setText(hud, "coins/Text", purse()) end
end

-- The amount taken pops up beside the purse, which then counts it.
local function showPrize(coins)
    local prize = hud:Find("prize")
    widgets.setText(prize, "Text", "+" .. coins)
    prize.active = true
    widgets.pop(prize, 1.6)
    showCoins()
    Tween.After(PRIZE_SECONDS, function() prize.active = false end):SetTarget(prize)
end

local function keepBuilding(building)
    kept.buildings[building.id] = building.Level
    if onKeep.building then onKeep.building(building.id, building.Level) end
end

local function upgrade(building, done)
    building:Upgrade(true, function()
        keepBuilding(building)
        done()
    end)
end

local function growTo(building, level)
    if building.Level < level and not building.IsMaxLevel then
        upgrade(building, function() growTo(building, level) end)
    end
end

local function show(id, firstLevel)
    local building = town:FindBuildingById(id)
    building.Level = kept.buildings[id] or math.min(firstLevel, building:GetMaxLevel())
    if not kept.buildings[id] then keepBuilding(building) end
    building:SetBuidlingState(UNLOCKED, true)
    if id ~= AIRSHIP then building:PlayLevelAnimation(building.IsMaxLevel, true) end
    return building
end

-- A tap raises the building by a level; taps during the animation are ignored.
local function growOnTap(building, onFullyGrown)
    local growing = false
    building:AddClickListener(function()
        if growing then return end
        if building.IsMaxLevel then return onFullyGrown() end
        growing = true
        upgrade(building, function() growing = false end)
    end)
end

local function placeBuildings(arguments)
    local earned = 1 + (arguments.stars or 0) // STARS_PER_LEVEL
    local doors = { arguments.onLevels, arguments.onTower, arguments.onMachine }
    for _, id in ipairs { MANOR, TOWER, WORKSHOP } do
        local building = show(id, earned)
        building:AddClickListener(doors[id])
        growTo(building, earned)
    end
    show(AIRSHIP, 1):AddClickListener(arguments.onPuzzle)
    growOnTap(show(COTTAGE, 1), function() town:Shake() end)

    local totem = show(TOTEM, 1)
    growOnTap(totem, function()
        totem:PlayTotemCollectFx(0.3)
        totem:ShowTip(town.cameraController.townCamera, "Complete!")
    end)
end

local function makePrize(id, item, coins, onCoins)
    item:PlayAnimation("appear")
    item:AddClickListener(function()
        item:SetClickable(false)
        kept.taken[id] = true
        if onKeep.taken then onKeep.taken(id) end
        GameApp.App.AudioMgr:PlaySFX("sfx_star")
        if onCoins then onCoins(coins) end
        showPrize(coins)
        item:PlayAnimation("disappear", function() town:RemoveMapItem(id) end)
    end)

    -- The hit area comes with the picture, some frames later, and starts disabled.
    local function enable()
        if item.HitBox then return item:SetClickable(true) end
        Tween.After(0.1, enable):SetTarget(item.node)
    end
    enable()
end

local function flutter(item)
    item:PlayAnimation("flutter", function() flutter(item) end)
end

local function placeItems(onCoins)
    for id, entry in ipairs(ITEMS) do
        if not kept.taken[id] then
            local item = town:PlaceMapItemAt(id, entry.kind, entry.x, entry.y)
            if entry.picture then item:LoadRes(entry.picture, false) end
            if entry.coins then makePrize(id, item, entry.coins, onCoins) end
            if entry.kind == SKELETON then flutter(item) end
        end
    end
end

-- Paths 0 and 1 lead up and down the road.
local function stroll(walker, path)
    walker:WalkByPath(path, 1.2, function() stroll(walker, 1 - path) end)
end

function town_screen.open(arguments)
    kept = arguments.kept or { buildings = {}, taken = {} }
    onKeep = arguments.onKeep or {}
    local root = widgets.instantiate("Town")
    town = root:GetComponent("MainTown")
    placeBuildings(arguments)
    placeItems(arguments.onCoins)

    local walker = root:Find("walker"):GetComponent("PathActor")
    walker:SetActorSprite("town_bunny")
    stroll(walker, 1)

    hud, purse = widgets.instantiate("TownHud", Node.Find("/Canvas")), arguments.coins
    widgets.onClick(hud, "play", arguments.onLevels)
    hud:Find("settings").active = arguments.onSettings ~= nil
    if arguments.onSettings then widgets.onClick(hud, "settings", arguments.onSettings) end
    showCoins()
    town:Show()
    town:Resume()
end

function town_screen.refresh()
    showCoins()
end

function town_screen.close()
    town:Suspend()
    town.node:Destroy()
    hud:Destroy()
end

return town_screen
