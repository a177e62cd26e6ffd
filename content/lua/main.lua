-- The entry points that the client calls, and the ways between the screens.

local battle_screen = require "lua/battle/battle_screen"
local level_list = require "lua/menu/level_list"
local progress = require "lua/common/progress"
local screens = require "lua/common/screens"

local showLevels

local function play(level, boosters)
    screens.show(battle_screen, { level = level, boosters = boosters, onLeave = showLevels })
end

-- `offer` is a level to propose at once, or nil.
function showLevels(offer)
    screens.show(level_list, { onPlay = play, offer = offer })
end

function Awake()
    progress.load()
end

function Start()
    local loading = Node.Find("launcher"):GetComponent("LaunchUI")
    loading.speed = 2
    loading:SetLoading(1, nil, LaunchUI.LaunchStep.Done)
    Log.LogInfo("[game] started")
    showLevels()
end

Update = screens.update
OnBackPress = screens.back
