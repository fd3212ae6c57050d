// The controllers' settings in content/ads.json and content/services.json are read through
// field tables: a wrong kind, a value out of range or an unknown key is refused by name, the
// built-in value stays, and the rest of the section is still taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/ads/AdsController.h"
#include "game/ads/AppOpenAdLauncher.h"
#include "game/persistence/Datacontroller.h"
#include "game/persistence/EventController.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a private content root: a temporary folder whose name carries the process id, so
// test processes running side by side do not overwrite each other's files. The root is global
// state, so TearDown puts the old one back before the folder is deleted.
struct ServiceSettingsTest : ::testing::Test {
    void SetUp() override {
        previous = engine::Content::root();
        dir = fs::temp_directory_path() / ("ragfall-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::Content::setRoot(dir.string());
    }
    void TearDown() override {
        engine::Content::setRoot(previous);
        fs::remove_all(dir);
    }
    void write(const char* file, const std::string& text) { std::ofstream(dir / file) << text; }
    /// A component that has not awoken (its object is inactive), so only configure() reads.
    template <class T>
    T& fresh() {
        // The object is switched off before the component is added, because adding to an active
        // object would wake the component. Each call makes a new object, so no case sees values an
        // earlier one configured; the objects stay in the world until the fixture is destroyed.
        engine::GameObject* go = world.createGameObject("settings");
        go->setActive(false);
        return *go->addComponent<T>();
    }
    std::string previous;
    fs::path dir;
    engine::World world;
};

TEST_F(ServiceSettingsTest, BadFieldsAreRefusedByNameAndKeepTheirBuiltInValues) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<const char*> logged;
    };
    // The strings in `logged` are fragments that must all appear in the log. The last case is JSON
    // cut off in the middle, and it asks only for the file name and the fallback notice, which
    // leaves the parser's own wording free.
    const Case cases[] = {
        {"services.json", R"({"data": {"urlAdroid": 5, "maxIconBytes": 10, "dbug": true, "urlIos": "https://x"}})",
         {"services.json: data.urlAdroid: expected a string, got 5; the default stays",
          "services.json: data.maxIconBytes: 10 is outside 1024..16777216; the default stays",
          "services.json: data: unknown field \"dbug\""}},
        {"ads.json", R"({"controller": {"appId": true, "colorBanner": [1, 2], "interIdAndroid": "inter"}})",
         {"ads.json: controller.appId: expected a string, got true; the default stays",
          "ads.json: controller.colorBanner: must be [r, g, b, a] in 0..1; the default stays"}},
        {"ads.json", R"({"appOpen": {"ID1_ANDROID": 1, "ID9_ANDROID": "x", "ID2_IOS": "ios"}})",
         {"ads.json: appOpen.ID1_ANDROID: expected a string, got 1; the default stays",
          "ads.json: appOpen: unknown field \"ID9_ANDROID\""}},
        {"services.json", R"({"remoteDefault": [{"key": 1, "value": "x"}, {"key": "a", "value": "b", "note": 1}]})",
         {"services.json: remoteDefault[0].key: expected a string, got 1; the default stays",
          "services.json: a \"remoteDefault\" entry needs string \"key\" and \"value\"; skipped",
          "services.json: remoteDefault[1]: unknown field \"note\""}},
        {"services.json", "{\"data\": ", {"services.json", "built-in settings are used"}},
    };
    for (const Case& c : cases) {
        // Both files go first, so a case runs with only the file it writes. Otherwise the ads.json
        // of one case would still be read while a later services.json case runs.
        fs::remove(dir / "services.json");
        fs::remove(dir / "ads.json");
        write(c.file, c.text);
        // The capture must exist before the configure() calls, and a new one per case keeps an
        // earlier case's messages from satisfying this one.
        engine::LogCapture log;
        Datacontroller& data = fresh<Datacontroller>();
        data.configure();
        AdsController& ads = fresh<AdsController>();
        ads.configure();
        AppOpenAdLauncher& appOpen = fresh<AppOpenAdLauncher>();
        appOpen.configure();
        EventController& events = fresh<EventController>();
        events.configure();
        for (const char* line : c.logged) EXPECT_TRUE(log.contains(line)) << c.text << "\nwanted: " << line;

        EXPECT_EQ(data.urlAdroid, "") << "a refused value keeps the built-in one";
        // The built-in limit is 1 << 20 = 1048576, which lies inside 1024..16777216; the refused
        // 10 must not replace it.
        EXPECT_EQ(data.maxIconBytes, std::size_t{1} << 20);
        // The good values beside the bad ones are taken.
        const std::string text = c.text;
        // The case's own text decides which good value to check, so a new case that reuses one of
        // these keys must also use the value expected here.
        if (text.find("urlIos") != std::string::npos) {
            EXPECT_EQ(data.urlIos, "https://x");
        }
        if (text.find("interIdAndroid") != std::string::npos) {
            EXPECT_EQ(ads.interIdAndroid, "inter");
        }
        if (text.find("ID2_IOS") != std::string::npos) {
            EXPECT_EQ(appOpen.ID2_IOS, "ios");
        }
        if (text.find("remoteDefault") != std::string::npos) {
            // Entry 0 lacks a usable key and is dropped, while entry 1 is kept despite its unknown
            // "note", so "a" moves to index 0. The ASSERT protects the indexing that follows.
            ASSERT_EQ(events.remoteDefault.size(), 1u) << "the bad entry is skipped, the good one kept";
            EXPECT_EQ(events.remoteDefault[0].key, "a");
        }
    }
}

} // namespace
