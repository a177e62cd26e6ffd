-- The battle's panel: shows what the engine counts, and decides nothing.

local MissionRow = require "lua/common/mission_row"
local PropBar = require "lua/battle/prop_bar"
local progress = require "lua/common/progress"
local sound = require "lua/common/sound"
local widgets = require "lua/common/widgets"

-- How full the score bar is at each star; BattlePanel.json puts the stars there.
local STAR_FILLS = { 0.58, 0.77, 0.97 }
local FEW_MOVES = 5
local INK, WARNING = Color("#6b3a1c"), Color("#f2384e")
local BANNER_SECONDS = 1.6
local SECONDS_BETWEEN_YAWNS = 15
local DIGITS = "0123456789"

local Hud = {}
Hud.__index = Hud

-- handlers: onProp(id), onPause(), onSkip(); announcements: a table of the texts that the banner may show.
function Hud.new(title, director, handlers, announcements)
    local root = widgets.instantiate("BattlePanel", Node.Find("/Canvas"))
    local hud = setmetatable({ root = root, director = director, stars = 0 }, Hud)
    hud.missions = MissionRow.new(root:Find("Top/TopPanel/missions"), director:getMissionTarget())
    hud.props = PropBar.new(root:Find("Bottom/props"), handlers.onProp)
    hud.starScores = { director:getOneStarScore(), director:getTwoStarScore(), director:getThreeStarScore() }
    widgets.setText(root, "Top/level/Text", title)
    widgets.onClick(root, "Bottom/pause", handlers.onPause)
    widgets.onClick(root, "Bottom/skip", handlers.onSkip)
    root:Find("Top/TopPanel/charge").active = false
    hud.npc = root:Find("Top/TopPanel/npc")
    hud.npc:GetComponent("ZorvBattleAniControl").interval_time = SECONDS_BETWEEN_YAWNS
    hud:showCoins(0)
    hud:refresh()
    -- The counters show most of their digits, and the banner its messages, for the first time in frames of play:
    -- their glyphs are drawn now.
    for _, path in ipairs { "Top/StepPanel/TextStepRemain", "Top/score/Text", "Top/coins/Text" } do
        widgets.prepareGlyphs(root, path, DIGITS)
    end
    widgets.prepareGlyphs(root, "banner/Text", announcements)
    hud.missions:prepareGlyphs()
    return hud
end

function Hud:destroy()
    self.root:Destroy()
end

-- False while a prop's show has switched the panel off.
function Hud:isTouchable()
    local group = self.root:GetComponent("CanvasGroup")
    return group.interactable and group.blocksRaycasts
end

local function fillAt(score, starScores)
    local lowScore, lowFill = 0, 0
    for star, needed in ipairs(starScores) do
        if score < needed then return lowFill + (STAR_FILLS[star] - lowFill) * (score - lowScore) / (needed - lowScore) end
        lowScore, lowFill = needed, STAR_FILLS[star]
    end
    return 1
end

function Hud:showScore(score)
    local bar = self.root:Find("Top/score")
    widgets.setText(bar, "Text", score)
    widgets.setFill(bar, "fill", fillAt(score, self.starScores))
    while score >= (self.starScores[self.stars + 1] or math.huge) do
        self.stars = self.stars + 1
        local star = bar:Find("star" .. self.stars)
        widgets.setSprite(star, nil, "ui_star")
        widgets.pop(star, 1.8)
        sound.play("sfx_star")
    end
end

function Hud:refresh()
    local director = self.director
    local moves = self.root:Find("Top/StepPanel/TextStepRemain"):GetComponent("Text")
    moves.text = director:getRemainStep()
    moves.color = director:getRemainStep() <= FEW_MOVES and WARNING or INK
    self:showScore(director:getCurrentScore())
    self.missions:show(director:getMissionTarget(), director:getMissionProgress())
end

-- The purse, with what the bonus has earned so far.
function Hud:showCoins(earned)
    widgets.setText(self.root, "Top/coins/Text", progress.coins() + earned)
    self.props:refresh()
end

function Hud:coinTarget()
    return self.root:Find("Top/coins/icon").position
end

-- How near the NPC is to its next skill, from 0 to 1.
function Hud:showCharge(amount)
    self.root:Find("Top/TopPanel/charge").active = true
    widgets.setFill(self.root, "Top/TopPanel/charge/fill", amount)
end

-- "skill", "miss" or "cheer". It cuts short whatever the NPC is doing.
function Hud:playNpc(animation)
    self.npc:GetComponent("ZorvBattleAniControl"):SetTimeZero()
    local skeleton = self.npc:GetComponent("Skeleton")
    skeleton:SetAnimation(animation, false)
    skeleton:QueueAnimation("bide", true)
end

function Hud:announce(text)
    local banner = self.root:Find("banner")
    widgets.setText(banner, "Text", text)
    banner.active = true
    widgets.pop(banner, 0.5)
    Tween.After(BANNER_SECONDS, function() banner.active = false end):SetTarget(banner)
end

-- The battle's end stops its tweens, and a banner left up would show through the result.
function Hud:hideBanner()
    local banner = self.root:Find("banner")
    Tween.KillAll(banner)
    banner.active = false
end

function Hud:showPropTip(text)
    local tip = self.root:Find("Bottom/propTip")
    widgets.setText(tip, "Text", text)
    tip.active = true
end

function Hud:hidePropTip()
    self.root:Find("Bottom/propTip").active = false
end

function Hud:offerSkip()
    self.root:Find("Bottom/pause").active = false
    self.root:Find("Bottom/skip").active = true
end

return Hud
