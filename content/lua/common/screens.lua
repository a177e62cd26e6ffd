-- Shows one screen at a time. A screen is a module with open(arguments) and close(), and optionally back(), update(),
-- `scene` (loaded before it opens) and `music`.

local dialogs = require "lua/common/dialogs"
local sound = require "lua/common/sound"

local screens = {}

local current, wanted, loading

-- The change waits for the next update, so it may be asked for anywhere, even inside an engine message.
function screens.show(screen, arguments)
    wanted = { screen = screen, arguments = arguments }
end

local function leave()
    dialogs.close()
    if current then current.close() end
    current, loading, wanted = nil, wanted, nil
    if loading.screen.scene then GameApp.App.ResMgr:LoadScene(loading.screen.scene):Load() end
end

local function enter()
    local arguments = loading.arguments
    current, loading = loading.screen, nil
    sound.music(current.music or "bgm_town")
    current.open(arguments)
end

function screens.update()
    -- A scene asked for in one frame is there in the next.
    if loading then
        enter()
    elseif wanted then
        leave()
    elseif current and current.update then
        current.update()
    end
end

function screens.back()
    if dialogs.dismiss() then return end
    if current and current.back then current.back() end
end

return screens
