// Music keeps playing once started; the music setting only sets its volume.
#include <gtest/gtest.h>

#include "data/Prefs.h"
#include "shell/AudioManager.h"
#include "support/Harness.h"

namespace {

// Boots the game and checks the two players of AudioManager: the music player must already be
// running, at volume 0.5 or, with the music preference at 0, silently, and the sound player must
// accept each effect name.
TEST(AudioManager, MusicStartsAtHomeAndIsNotInterrupted) {
    Harness h;
    h.Boot();
    AudioManager& am = *AudioManager::Instance;
    ASSERT_TRUE(am.MusicPlayer);
    EXPECT_TRUE(am.MusicPlayer->isPlaying());
    std::string first = am.MusicPlayer->clip()->name();
    EXPECT_FLOAT_EQ(am.MusicPlayer->volume(), 0.5f);
    // A request for other music while a clip is playing must leave that clip in place.
    for (const char* other : {"Shop", "Street", "Evening"}) am.PlayMusic(other);
    EXPECT_EQ(am.MusicPlayer->clip()->name(), first);
}

TEST(AudioManager, MusicOffMeansSilentButPlaying) {
    Harness h;
    Prefs::SetInt("Music", 0);
    h.Boot();
    AudioManager& am = *AudioManager::Instance;
    EXPECT_FLOAT_EQ(am.MusicPlayer->volume(), 0.0f);
    EXPECT_TRUE(am.MusicPlayer->isPlaying());
}

TEST(AudioManager, EveryEffectOfTheGameLoads) {
    Harness h;
    h.Boot();
    AudioManager& am = *AudioManager::Instance;
    // Takes out whatever was played so far, so that the count below covers just the 16 names; an
    // effect that fails to play leaves it short.
    am.SoundPlayer->TakePlayed();
    const char* names[] = {"click", "coin",       "coinUp",  "show",    "get", "start", "cashier", "alarm",
                           "error", "arrowShoot", "Success", "Failure", "boy", "girl",  "sadBoy",  "sadGirl"};
    for (const char* n : names) am.PlaySound(n);
    auto played = am.SoundPlayer->TakePlayed();
    EXPECT_EQ(played.size(), std::size(names));
}

}  // namespace
