/*
 * Registers the two media components under their names and gives Lua the AudioClip class, with the
 * clip's length in seconds as a property.
 */
#include "platform/media/audio_source.h"
#include "platform/media/media.h"
#include "platform/media/video_player.h"
#include "platform/scene/component_types.h"
#include "platform/script/binder.h"

namespace tf {

void RegisterMediaComponents() {
    RegisterComponent<AudioSource>("AudioSource");
    RegisterComponent<VideoPlayer>("VideoPlayer");
}

void BindMedia(LuaModule& lua) {
    lua.Class<AudioClip, Asset>("AudioClip").Property("seconds", &AudioClip::Seconds);
}

}  // namespace tf
