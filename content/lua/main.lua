-- The entry points that the client calls.

local progress = require "lua/common/progress"
local purchases = require "lua/common/purchases"
local routes = require "lua/routes"
local screens = require "lua/common/screens"
local settings_dialog = require "lua/menu/settings_dialog"

function Awake()
    progress.load()
    purchases.settle()
end

function Start()
    local loading = Node.Find("launcher"):GetComponent("LaunchUI")
    loading.speed = 2
    loading:SetLoading(1, nil, LaunchUI.LaunchStep.Done)
    Log.LogInfo("[game] started")
    routes.town()
end

function Update()
    screens.update()
end

function OnBackPress()
    if not screens.back() then settings_dialog.open() end
end
