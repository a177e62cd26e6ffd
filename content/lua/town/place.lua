-- What the tower, the machine and the puzzle share: a tree in the world, under a title and a back button.

local widgets = require "lua/common/widgets"

local Place = {}
Place.__index = Place

function Place.open(template, title, onBack)
    local place = setmetatable({ onBack = onBack }, Place)
    place.root = widgets.instantiate(template)
    place.hud = widgets.instantiate("PlaceHud", Node.Find("/Canvas"))
    widgets.setText(place.hud, "title/Text", title)
    widgets.onClick(place.hud, "back", onBack)
    return place
end

function Place:hint(text)
    self.hud:Find("hint").active = true
    widgets.setText(self.hud, "hint/Text", text)
end

function Place:close()
    self.root:Destroy()
    self.hud:Destroy()
end

return Place
