// The scene's sound switches: music plays by the music switch and effects by the sound switch,
// each toggle is stored (read back from a reopened store) and re-applied to every source.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/screens/SoundMusicManager.h"

using engine::AudioSource;
using engine::Prefs;
using engine::SettingsStore;

namespace {

// The samples are value-initialised to zero, two for each sample step, so a one-second clip holds
// 2 × kSampleRate values.
std::shared_ptr<engine::AudioClip> silence(float seconds) {
    return std::make_shared<engine::AudioClip>(
        "quiet", std::vector<std::int16_t>(static_cast<std::size_t>(seconds * engine::AudioClip::kSampleRate) * 2));
}

// Keeps one store open for the whole test while scenes are built and replaced over it. The folder
// name carries the process id, so test processes running side by side do not share a settings
// file.
struct SoundMusicManagerTest : ::testing::Test {
    void SetUp() override {
        engine::Statics::resetAll();
        std::filesystem::create_directories(dir);
        open();
    }
    void TearDown() override {
        // The world is destroyed while the settings still work, and Prefs lets go of the store
        // before the store is freed. The folder is removed last, once the file in it is closed.
        world.reset();
        Prefs::use(nullptr);
        store.reset();
        // The instance is static and outlives the world, so it is cleared here or the next test
        // would start with it.
        SoundMusicManager::Instance.reset();
        std::filesystem::remove_all(dir);
    }
    void open() {
        Prefs::use(nullptr);
        store = std::make_unique<SettingsStore>(dir / "settings.sqlite");
        Prefs::use(store.get());
    }
    /// A scene of a looping music source, an effect source and then the switches object.
    void build() {
        // A second call replaces the scene but keeps the store, as when the game moves to another
        // scene. The music, effect and manager pointers are set anew for it.
        world = std::make_unique<engine::World>();
        engine::GameObject* m = world->createGameObject("Music");
        m->tag = SoundMusicManager::kMusicTag;
        music = m->addComponent<AudioSource>();
        music->setClip(silence(1));
        music->setLoop(true);
        effect = world->createGameObject("Sounds")->addComponent<AudioSource>();
        engine::GameObject* go = world->createGameObject("SoundMusicManager");
        // Created after both sources and kept inactive until its music source is set, so the
        // switches are applied to a complete scene.
        go->setActive(false);
        manager = go->addComponent<SoundMusicManager>();
        manager->adBG = music;
        go->setActive(true);
        world->frame(1.0f / 60);
    }
    /// The value of `key` on disk, read through a second store while the game's stays open: only
    /// what was saved is there.
    int stored(const char* key) {
        SettingsStore reader(dir / "settings.sqlite");
        return reader.GetInt(key, -1);
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("ragfall-switches-" + std::to_string(::getpid()));
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<engine::World> world;
    AudioSource* music = nullptr;
    AudioSource* effect = nullptr;
    SoundMusicManager* manager = nullptr;
};

TEST_F(SoundMusicManagerTest, MusicPlaysByTheMusicSwitchAndEffectsMuteByTheSoundSwitch) {
    struct Case {
        // The keys hold the muted state: 0 is on and 1 is off. The four rows cover every
        // combination, which shows that neither switch leaks into the other.
        int musicKey, soundKey;
        bool musicPlays, effectMuted;
    } cases[] = {{0, 0, true, false}, {1, 0, false, false}, {0, 1, true, true}, {1, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MUSIC=" << c.musicKey << " SOUND=" << c.soundKey);
        // Written before the scene is built, because the manager picks the switches up when it
        // starts.
        Prefs::SetInt("MUSIC", c.musicKey);
        Prefs::SetInt("SOUND", c.soundKey);
        build();
        EXPECT_EQ(manager->ads.size(), 2u) << "it finds every source of the scene";
        EXPECT_EQ(music->isPlaying(), c.musicPlays) << "the music follows the music switch, not the sound switch";
        EXPECT_EQ(music->mute(), !c.musicPlays);
        EXPECT_EQ(effect->mute(), c.effectMuted);
    }
}

TEST_F(SoundMusicManagerTest, TogglingMusicTwiceRestoresTheStoredSwitchAndTheMusic) {
    build();
    ASSERT_TRUE(music->isPlaying());
    manager->MuteMusic();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->mute());
    EXPECT_FALSE(effect->mute()) << "the music switch leaves effects alone";
    EXPECT_EQ(stored("MUSIC"), 1);

    // The music pointer now refers to the new scene's source, which has never played, so its
    // silence comes from the stored switch.
    build();
    EXPECT_FALSE(music->isPlaying()) << "off stays off in the next scene";
    manager->MuteMusic();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->mute());
    EXPECT_EQ(stored("MUSIC"), 0);
}

TEST_F(SoundMusicManagerTest, TheSoundSwitchIsStoredAndLogged) {
    build();
    engine::LogCapture log;
    manager->MuteSound();
    EXPECT_TRUE(effect->mute());
    EXPECT_FALSE(music->mute());
    EXPECT_TRUE(music->isPlaying());
    // The logged value is the muted state, so True means that the sound has just been turned off.
    EXPECT_TRUE(log.contains("click sound:True"));
    manager->MuteSound();
    EXPECT_TRUE(log.contains("click sound:False"));
    // Three toggles end on muted, so the file must hold 1 and not the value left by the second.
    manager->MuteSound();
    EXPECT_EQ(stored("SOUND"), 1);
}

} // namespace
