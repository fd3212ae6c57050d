#pragma once
// The "AudioSource" template component: {"type": "AudioSource", "clip": "<sound name>",
// "volume": 1, "pitch": 1, "loop": false, "mute": false, "playOnAwake": false, "category": "sfx"}.

namespace engine {

class ComponentRegistry;

void registerAudioComponents(ComponentRegistry& registry);

} // namespace engine
