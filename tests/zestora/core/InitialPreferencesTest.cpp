/*
 * Checks that adding InitialPreferences to an object sets a sound or music switch to 1 only if its
 * key is absent, so a stored 0 survives, and saves the result at once.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "zestora/core/InitialPreferences.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using Zestora::Scripts::Core::InitialPreferences;

TEST(InitialPreferences, SeedsOnlyTheSwitchesNeverStored) {
    engine::Engine engine;
    engine.prefs().SetInt(PrefKeys::MusicOn, 0);
    engine.activeScene().CreateObject("Sound").AddComponent<InitialPreferences>();
    EXPECT_EQ(engine.prefs().GetInt(PrefKeys::MusicOn, -1), 0);
    EXPECT_EQ(engine.prefs().GetInt(PrefKeys::SoundOn, -1), 1);
    EXPECT_FALSE(engine.prefs().HasUnsavedChanges());
}

}  // namespace
