#pragma once
// The panels over the attempt HUD, each a UI template of the widget kit: pause, the offer to try
// a locked map, the rating prompt and, topmost, the settings panel with its controller (built
// last, since the controller mutes every audio source that exists when it wakes).
namespace engine {
class AudioSource;
class GameObject;
}
class GUIManager;
class PanelRate;
class PauseManager;
class SoundMusicManager;
class TryMapOffer;
struct AttemptTuning;

struct AttemptPanels {
    PauseManager* pause = nullptr;
    TryMapOffer* tryMap = nullptr;
    PanelRate* rate = nullptr;

    /// Places the pause panel, the try offer and the rating prompt under `hudRoot`, hidden, and
    /// hands them (with the per-map keys and pictures) to `gui`.
    static AttemptPanels build(engine::GameObject& hudRoot, GUIManager& gui, const AttemptTuning& tuning);
    /// Places the settings panel under `hudRoot` and wakes its controller with `music` as the
    /// background music (without its template, the controller alone).
    static SoundMusicManager* buildSettings(engine::GameObject& hudRoot, engine::AudioSource* music);
};
