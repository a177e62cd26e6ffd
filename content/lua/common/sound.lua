-- Music, sound effects and their switches. The audio manager remembers the switches between runs.

local sound = {}

local FADE_OUT_SECONDS = 0.3

-- The tune asked for last, and whether the one before is still fading out.
local playing, fading

function sound.play(clip, delay)
    GameApp.App.AudioMgr:PlaySFX(clip, delay)
end

-- Music stopped mid-note clicks, so a tune fades out before the next one begins.
function sound.music(clip)
    if clip == playing then return end
    local audio, first = GameApp.App.AudioMgr, playing == nil
    playing = clip
    if first then return audio:PlayBGM(clip) end
    if fading then return end
    fading = true
    Tween.Value(audio.MusicVolume, 0, FADE_OUT_SECONDS, function(volume) audio:ChangeMusicVolumeTo(volume) end)
    Tween.After(FADE_OUT_SECONDS, function()
        fading = false
        audio:PlayBGM(playing)
    end)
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
