#pragma once
// The attempt scene's sound-effect player: body hits, bone breaks, hurt cries, vehicle breaks,
// fireworks, the launch and the countdown tick, each on its own source. A call does nothing while sound is muted or while
// its source is still playing, so a burst of contacts does not stack a wall of noise.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/core/Random.h"

namespace engine {
class AudioClip;
class AudioSource;
}

class SoundScript : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static inline engine::SceneSingleton<SoundScript> Instance;

    /// [0] body hits, [1] bone breaks, [2] vehicle breaks and fireworks, [3] hurt cries,
    /// [4] launch and countdown tick.
    std::array<engine::Ref<engine::AudioSource>, 5> ads;
    std::vector<Clip> clipBodyHit;
    std::vector<Clip> clipBoneBreak;
    std::vector<Clip> clipHurt, clipHurt0;
    std::vector<Clip> clipBeakVehicle;
    Clip clipFireWork;
    Clip clipStart;
    bool muteMusic = false, muteSound = false;

    void awake() override;
    void onDestroy() override;

    void _PlayClipHitBody();
    void _PlayClipBoneBreak();
    void _PlayClipHurtBody();
    void _PlayClipHurtBody0();
    void _PlayClipStart();
    /// A wheel or a part of the ridden vehicle broke off.
    void _playClipBreakVehicle();
    /// Fireworks: the one effect that plays over a busy source.
    void playClip_fireWork();
    void _PlayTick();

private:
    void playOn(int source, const Clip& clip, bool overBusy = false);
    void playAny(int source, const std::vector<Clip>& clips, size_t count);
    // Its own generator: which clip sounds must not shift the game's random sequence.
    engine::Rng rng_;
};
