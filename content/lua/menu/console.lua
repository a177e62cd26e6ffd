-- The debug console. Its buttons cheat, or call the platform services; the answers go to its log.

local levels = require "lua/common/levels"
local progress = require "lua/common/progress"

local BUTTON_WIDTH = 300
local TOOLBAR_WIDTH = 200

local function report(event)
    return function() Log.LogInfo("[console] " .. event) end
end

local function showRewardedVideo()
    local ads = Ads.AdsManager.getInstance()
    ads:LoadRewardVedio()
    ads:StartRewardVedio(report("video rewarded"), report("video closed"), report("waiting for the reward"))
end

local function share()
    QXVNativeShare.GetInstance():ShareWithNative(report("shared"), report("not shared"), "Trefoil", "https://example.org")
end

local BUTTONS = {
    { "Add 1000 coins", function() progress.addCoins(1000) end },
    { "Open all levels", function() for level in ipairs(levels) do progress.recordWin(level, 1) end end },
    { "Rewarded video", showRewardedVideo },
    { "Share", share },
    { "Notify at 20:00", function() Notification.NotificationMessage("Come back to the garden!", 20) end },
    { "Track an event", function() GA.GameAnalytics.TrackEvent("console") end },
    { "Help desk", function() AIHelp.ShowConversation("player") end },
}

local console = {}

local node

function console.toggle()
    if node then
        node:Destroy()
        node = nil
        return
    end
    node = Node("console")
    node:KeepAcrossScenes()
    local debugger = node:AddComponent("Debugger")
    debugger:AddToolbarButton("Buttons", function() debugger:ToggleButtons() end, TOOLBAR_WIDTH)
    debugger:AddToolbarButton("Log", function() debugger:ToggleLog() end, TOOLBAR_WIDTH)
    for _, button in ipairs(BUTTONS) do debugger:AddButton(button[1], button[2], false, BUTTON_WIDTH) end
end

return console
