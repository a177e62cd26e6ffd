-- The one dialog that may lie over the current screen.

local sound = require "lua/common/sound"
local widgets = require "lua/common/widgets"

local dialogs = {}

local shown

function dialogs.close()
    if not shown then return end
    shown.node:Destroy()
    shown = nil
end

-- What the close button and the back key do. False when no dialog is open.
function dialogs.dismiss()
    if not shown then return false end
    local onDismiss = shown.onDismiss
    dialogs.close()
    sound.play("sfx_panel_close")
    if onDismiss then onDismiss() end
    return true
end

-- Returns the dialog's panel, to fill in.
function dialogs.open(template, onDismiss)
    dialogs.close()
    shown = { node = widgets.instantiate(template, Node.Find("/CanvasTop")), onDismiss = onDismiss }
    local panel = shown.node:Find("panel")
    widgets.onClick(panel, "close", dialogs.dismiss)
    widgets.pop(panel, 0.8)
    sound.play("sfx_panel_open")
    return panel
end

-- Makes a button close the dialog and then act.
function dialogs.onChoice(panel, path, action)
    widgets.onClick(panel, path, function()
        dialogs.close()
        action()
    end)
end

function dialogs.bindSoundSwitches(panel)
    for name, switch in pairs { music = "IsMusicOn", sound = "IsSoundOn" } do
        local button = panel:Find("switches/" .. name)
        local function show() button:Find("off").active = not sound.isOn(switch) end
        show()
        widgets.onClick(button, nil, function()
            sound.toggle(switch)
            show()
        end)
    end
end

return dialogs
