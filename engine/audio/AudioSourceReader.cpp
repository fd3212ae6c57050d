/*
 * Registers a reader that builds an AudioSource from template JSON: it adds the component, looks
 * its clip up in the AudioLibrary, then applies each setting through the public setters, so their
 * clamping and normalizing hold here too.
 */
#include "engine/audio/AudioSourceReader.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add("AudioSource", [](GameObject& go, const nlohmann::json& f, TemplateContext& ctx) {
        auto* source = go.addComponent<AudioSource>();
        // A missing or empty name leaves the source without a clip and reports nothing; only a
        // name that can't be loaded is an error.
        if (std::string name = fields::getString(f, "clip"); !name.empty()) {
            source->setClip(AudioLibrary::get(name));
            if (!source->clip()) ctx.error(go, "AudioSource: sound \"" + name + "\" is not available; the source is silent");
        }
        source->setVolume(fields::getFloat(f, "volume", 1));
        source->setPitch(fields::getFloat(f, "pitch", 1));
        source->setLoop(fields::getBool(f, "loop", false));
        source->setMute(fields::getBool(f, "mute", false));
        source->setPlayOnAwake(fields::getBool(f, "playOnAwake", false));
        source->setCategory(fields::getString(f, "category", "sfx"));
    });
}

} // namespace engine
