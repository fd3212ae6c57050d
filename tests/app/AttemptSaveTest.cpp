// The end of an attempt saves what it changed (coins, the map's best score and level points) to
// the settings file in the frame it ends, not at exit.
#include <gtest/gtest.h>

#include "app/AttemptSession.h"
#include "app/Autoplay.h"
#include "engine/store/Prefs.h"
#include "engine/store/SettingsStore.h"
#include "game/persistence/Keys.h"
#include "support/AdsFixture.h"

namespace {

TEST(AttemptSaveTest, TheEndsResultsAreInTheFileInTheFrameTheAttemptEnds) {
    testsupport::TempFolder folder;
    const auto file = folder.path / "settings.sqlite";
    AttemptSession::Options options{0, 1};
    options.neverDrawn = true;
    options.storeFile = file;
    AttemptSession session(options);
    ASSERT_TRUE(session.ok());
    const engine::SettingsStore& live = engine::Prefs::store();
    ASSERT_TRUE(live.persistent());
    const std::int32_t coinsBefore = live.GetInt(Keys::COIN.name);

    Autoplay play(AutoplaySettings{0, 0, 1.0f, 1});
    bool flew = false;
    for (int i = 0; i < 20000; ++i) {
        session.frame();
        const bool more = play.afterFrame(session.world());
        flew = flew || play.phase() == Autoplay::Phase::Flying;
        if (flew && play.phase() != Autoplay::Phase::Flying) break;
        ASSERT_TRUE(more) << play.error();
    }
    ASSERT_TRUE(flew);

    // A second connection reads what is committed; the session's own store is still open.
    const engine::SettingsStore reopened(file);
    const std::int32_t best = reopened.GetInt(Keys::BESTSCORE(0).name, -1);
    EXPECT_GT(best, 0) << "a full charge down the stairs scores";
    EXPECT_EQ(best, live.GetInt(Keys::BESTSCORE(0).name));
    EXPECT_GT(reopened.GetInt(Keys::COIN.name), coinsBefore);
    EXPECT_EQ(reopened.GetInt(Keys::COIN.name), live.GetInt(Keys::COIN.name));
    EXPECT_GT(reopened.GetInt(Keys::Level(0).name), 0);
    EXPECT_EQ(reopened.GetInt(Keys::Level(0).name), live.GetInt(Keys::Level(0).name));
}

} // namespace
