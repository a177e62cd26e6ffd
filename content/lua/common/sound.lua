-- Music, sound effects and their switches. The audio manager remembers the switches between runs.

local sound = {}

local playing

function sound.play(clip, delay)
    GameApp.App.AudioMgr:PlaySFX(clip, delay)
end

function sound.music(clip)
    if clip == playing then return end
    playing = clip
    GameApp.App.AudioMgr:PlayBGM(clip)
end

-- `switch` is "IsMusicOn" or "IsSoundOn".
function sound.isOn(switch)
    return GameApp.App.AudioMgr[switch]
end

function sound.toggle(switch)
    local audio = GameApp.App.AudioMgr
    audio[switch] = not audio[switch]
    audio:SaveAllPreferences()
end

return sound
