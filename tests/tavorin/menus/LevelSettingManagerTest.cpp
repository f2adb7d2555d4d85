/*
 * Checks the in-level settings group: folding, the sound and music switches, and the way back to
 * the map. Group builds the manager with four plain objects as pictures, and the tests call the
 * click handlers directly, then compare preferences, mixer levels and which picture is active.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tavorin/menus/LevelSettingManager.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using Tavorin::Scripts::Menus::LevelSettingManager;

// The group with its buttons' on and off pictures.
struct Group {
    engine::Engine e;
    LevelSettingManager* manager = nullptr;
    engine::GameObject* soundOff = nullptr;
    engine::GameObject* soundOn = nullptr;
    engine::GameObject* musicOff = nullptr;
    engine::GameObject* musicOn = nullptr;

    // Ends with one frame so that the manager starts up with its handles set. Preferences and
    // scenes that a test relies on at the start must therefore be in place before this call.
    void Build() {
        engine::Scene& scene = e.activeScene();
        engine::GameObject& root = scene.CreateObject("LevelSetting");
        manager = &root.AddComponent<LevelSettingManager>();
        engine::GameObject& group = scene.CreateObject("SettingBtnGroup", &root.transform());
        manager->settingBtnGroup = group.handle();
        // Runs in the same order as the names below, since one index serves both arrays.
        engine::GameObject** pictures[] = {&soundOff, &soundOn, &musicOff, &musicOn};
        const char* names[] = {"SoundOff", "SoundOn", "MusicOff", "MusicOn"};
        for (int i = 0; i < 4; ++i) *pictures[i] = &scene.CreateObject(names[i], &group.transform());
        manager->SoundBtnCloseSprite = soundOff->handle();
        manager->SoundBtnCloseOpen = soundOn->handle();
        manager->MusicBtnCloseSprite = musicOff->handle();
        manager->MusicBtnCloseOpen = musicOn->handle();
        e.RunFrames(1);
    }
};

TEST(LevelSettingManager, StartsFoldedAndTheCogUnfoldsIt) {
    Group g;
    g.Build();
    EXPECT_FALSE(g.manager->settingBtnGroup.get()->activeSelf());
    g.manager->LevelSettingBtnOnClick();
    EXPECT_TRUE(g.manager->showSettingPanel);
    EXPECT_TRUE(g.manager->settingBtnGroup.get()->activeSelf());
}

TEST(LevelSettingManager, SoundSwitchesOffAndOnStoringTheMixersLevel) {
    Group g;
    g.e.prefs().SetInt(PrefKeys::Sound, 1);
    g.Build();
    EXPECT_TRUE(g.soundOn->activeSelf());
    g.manager->SoundBtnOnClick();
    float level = 0;
    ASSERT_TRUE(g.e.audio().mixer().GetFloat("SoundVolume", level));
    EXPECT_FLOAT_EQ(level, -80.f);
    // Off is stored as the mixer's level of -80, not as 0, so code that reads this key has to
    // treat -80 as off too.
    EXPECT_EQ(g.e.prefs().GetInt(PrefKeys::Sound), -80);
    EXPECT_TRUE(g.soundOff->activeSelf());
    EXPECT_FALSE(g.soundOn->activeSelf());
    g.manager->SoundBtnOnClick();
    EXPECT_EQ(g.e.prefs().GetInt(PrefKeys::Sound), 1);
    EXPECT_TRUE(g.soundOn->activeSelf());
    // The switch must also save, or the choice would be lost when the game closes.
    EXPECT_FALSE(g.e.prefs().HasUnsavedChanges());
}

TEST(LevelSettingManager, MusicWithoutAStoredSwitchShowsOffAndSwitchesOn) {
    Group g;
    g.Build();
    // With no key stored the off picture shows, so the first press switches on and stores 1.
    EXPECT_TRUE(g.musicOff->activeSelf());
    g.manager->MusicBtnOnClick();
    EXPECT_EQ(g.e.prefs().GetInt(PrefKeys::Music), 1);
    float level = 0;
    ASSERT_TRUE(g.e.audio().mixer().GetFloat("MusicVolume", level));
    EXPECT_FLOAT_EQ(level, 1.f);
    EXPECT_TRUE(g.musicOn->activeSelf());
}

TEST(LevelSettingManager, BackToTheMapRestoresNormalTimeAndLoadsTheMap) {
    Group g;
    int mapLoads = 0;
    g.e.RegisterScene("game", [&mapLoads](engine::Scene&) { ++mapLoads; });
    g.Build();
    // Time is stopped first, as in a paused level, so that the 1.0 below can only come from the
    // handler.
    g.e.clock().timeScale(0);
    g.manager->BackBtnOnClick();
    EXPECT_FLOAT_EQ(g.e.clock().timeScale(), 1.0f);
    g.e.RunFrames(2);
    EXPECT_EQ(mapLoads, 1);
}

}  // namespace
