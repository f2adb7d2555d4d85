#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "zestora/core/InitialPreferences.h"

namespace {

using Zestora::Scripts::Core::InitialPreferences;

TEST(InitialPreferences, SeedsOnlyTheSwitchesNeverStored) {
    engine::Engine engine;
    engine.prefs().SetInt("music_on", 0);
    engine.activeScene().CreateObject("Sound").AddComponent<InitialPreferences>();
    EXPECT_EQ(engine.prefs().GetInt("music_on", -1), 0);
    EXPECT_EQ(engine.prefs().GetInt("sound_on", -1), 1);
    EXPECT_FALSE(engine.prefs().HasUnsavedChanges());
}

}  // namespace
