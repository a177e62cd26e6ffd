-- The sound switches, the debug console and the way out of the game.

local console = require "lua/menu/console"
local dialogs = require "lua/common/dialogs"

local settings_dialog = {}

function settings_dialog.open()
    local panel = dialogs.open("SettingsDialog")
    dialogs.bindSoundSwitches(panel)
    dialogs.onChoice(panel, "console", console.toggle)
    dialogs.onChoice(panel, "quit", function() GameApp.App:QuitGame() end)
    panel:Find("console").active = GameApp.App.GameOptions.EnableDBG
end

return settings_dialog
