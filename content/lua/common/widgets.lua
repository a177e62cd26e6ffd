-- Shorthand for filling in the UI templates. A path is relative to the node; nil means the node itself.

local sound = require "lua/common/sound"

local widgets = {}

local function part(node, path, component)
    return (path and node:Find(path) or node):GetComponent(component)
end

function widgets.instantiate(template, parent)
    return GameApp.App.ResMgr:LoadTemplate(template, template):Instantiate(parent)
end

function widgets.setText(node, path, text)
    part(node, path, "Text").text = text
end

-- Draws ahead the glyphs of characters that a text will show (by default those it shows now), so that the frame that
-- first shows them does not have to. `characters` may be a table of the texts that it may show: each is styled on its
-- own, as it will be shown, so that a tag in one does not reach into the next.
function widgets.prepareGlyphs(node, path, characters)
    local text = part(node, path, "Text")
    if type(characters) == "table" then
        for _, each in pairs(characters) do text:PrepareGlyphs(each) end
    else
        text:PrepareGlyphs(characters or text.text)
    end
end

function widgets.setSprite(node, path, sprite)
    part(node, path, "Image").sprite = GameApp.App.ResMgr:GetSprite(sprite)
end

function widgets.setFill(node, path, amount)
    part(node, path, "Image").fillAmount = amount
end

function widgets.setEnabled(node, path, enabled)
    part(node, path, "Button").interactable = enabled
end

function widgets.onClick(node, path, action)
    part(node, path, "Button").clicked:Add(function()
        sound.play("sfx_click")
        action()
    end)
end

-- Shows a copy of the parent's hidden child "slot".
function widgets.addSlot(parent, name)
    local slot = parent:Find("slot"):Instantiate(parent)
    slot.name = name
    slot.active = true
    return slot
end

-- Puts the index-th of `count` slots in its place in a centred row.
function widgets.placeInRow(slot, index, count, pitch)
    local rect = slot:GetComponent("Rect")
    rect.anchoredPosition = Vec2((index - (count + 1) / 2) * pitch, rect.anchoredPosition.y)
end

-- Springs from the given scale to the normal size.
function widgets.pop(node, from)
    Tween.KillAll(node)
    node.localScale = Vec3(from, from, 1)
    Tween.Scale(node, 1, 0.25):SetEase(Ease.OutBack)
end

return widgets
