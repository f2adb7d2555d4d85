/*
 * Checks that saves asked for inside nested batches reach the file together when the outermost
 * batch ends. The file is read through a separate read-only dump, so the tests see what is stored
 * and not what the open store holds in memory. A batch only delays saves that were asked for; it
 * does not save by itself.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/prefs/Prefs.h"

namespace {

using engine::Prefs;
using engine::PrefsSaveBatch;
using prefs_test::TempDir;

// Gives -1 for a missing store or key, a value the tests do not write.
int Stored(const std::filesystem::path& file, const char* key) {
    const auto dump = Prefs::DumpReadOnly(file);
    return dump && dump->contains(key) ? (*dump)[key]["value"].get<int>() : -1;
}

TEST(PrefsSaveBatch, SavesInsideLandTogetherWhenTheOutermostBatchEnds) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    auto prefs = Prefs::Open(file);
    {
        PrefsSaveBatch outer(*prefs);
        prefs->SetInt("a", 1);
        EXPECT_TRUE(prefs->Save());
        {
            PrefsSaveBatch inner(*prefs);
            prefs->SetInt("b", 2);
            // While a batch is open, true means the save was accepted, not that it was written.
            EXPECT_TRUE(prefs->Save());
        }
        EXPECT_EQ(Stored(file, "a"), -1);
        EXPECT_EQ(Stored(file, "b"), -1);
        EXPECT_TRUE(prefs->HasUnsavedChanges());
    }
    EXPECT_FALSE(prefs->HasUnsavedChanges());
    EXPECT_EQ(Stored(file, "a"), 1);
    EXPECT_EQ(Stored(file, "b"), 2);
}

TEST(PrefsSaveBatch, ABatchWithoutASaveLeavesTheChangesPending) {
    TempDir dir;
    auto prefs = Prefs::Open(dir / "prefs.sqlite");
    {
        PrefsSaveBatch batch(*prefs);
        prefs->SetInt("a", 1);
    }
    EXPECT_TRUE(prefs->HasUnsavedChanges());
    // A release without a hold changes nothing.
    EXPECT_TRUE(prefs->ReleaseSaves());
    EXPECT_TRUE(prefs->HasUnsavedChanges());
}

}  // namespace
