/*
 * Checks with two nested batches that the inner release writes nothing and the outer one writes
 * both values. The open store is asked for unsaved changes, and a read-only dump shows what the
 * file holds.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "support/ServiceTestSupport.h"

namespace {

TEST(PrefsSaveHold, SavesAskedWhileHeldLandTogetherAtTheLastRelease) {
    sdktest::TempDir dir("prefs-hold");
    const auto file = dir.path() / "prefs.sqlite";
    auto prefs = engine::Prefs::Open(file);
    {
        engine::PrefsSaveBatch outer(*prefs);
        prefs->SetInt("Gems", 80);
        prefs->Save();
        {
            engine::PrefsSaveBatch inner(*prefs);
            prefs->SetInt("Bomb", 2);
            prefs->Save();
        }
        EXPECT_TRUE(prefs->HasUnsavedChanges()) << "the inner release does not save";
        EXPECT_FALSE(engine::Prefs::DumpReadOnly(file)->contains("Gems"));
    }
    EXPECT_FALSE(prefs->HasUnsavedChanges());
    // Read after the outer batch has ended, so both keys must come from the one delayed save.
    const auto stored = engine::Prefs::DumpReadOnly(file);
    EXPECT_EQ((*stored)["Gems"]["value"], 80);
    EXPECT_EQ((*stored)["Bomb"]["value"], 2);
}

}  // namespace
