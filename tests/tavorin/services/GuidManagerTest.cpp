/*
 * Checks the form of the user identifier and how long it lasts. One test creates many and matches
 * them against the UUID pattern; the other starts engines one after another on a shared prefs file
 * and expects the same identifier back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>

#include "engine/Engine.h"
#include "tavorin/services/GuidManager.h"

namespace {

TEST(GuidManager, NewIdentifiersAreLowerCaseVersionFourUuids) {
    // The fixed 4 is the UUID version; [89ab] is the variant digit.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = GuidManager::NewUuid();
        EXPECT_EQ(id.size(), 36u);
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

// Two launches on one data folder; the engines use the same seed, as every device does.
TEST(GuidManager, TheIdentifierIsCreatedOnceAndReusedByLaterLaunches) {
    // The process id keeps test runs going on at the same time apart.
    const auto dir = std::filesystem::temp_directory_path() / ("tavorin-guid-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::string first;
    for (int launch = 0; launch < 2; ++launch) {
        // Destroyed at the end of each pass, so the second launch can get the identifier only from
        // the file.
        engine::Engine e;
        e.SetPrefs(engine::Prefs::Open(dir / "prefs.sqlite"));
        auto& guid = e.activeScene().CreateObject("GuidManager").AddComponent<GuidManager>();
        EXPECT_EQ(GuidManager::THIS, &guid);
        ASSERT_EQ(guid.userGuid.size(), 36u) << "made or loaded at creation";
        if (launch == 0) first = guid.userGuid;
        EXPECT_EQ(guid.UserGuid(), first);
        EXPECT_EQ(e.prefs().GetString(GuidManager::USERGUID_VAULT_KEY), first);
        EXPECT_FALSE(e.prefs().HasUnsavedChanges());
    }
    {
        // Does not use the shared folder, so nothing stored there can be loaded.
        engine::Engine other;
        auto& guid = other.activeScene().CreateObject("GuidManager").AddComponent<GuidManager>();
        EXPECT_NE(guid.UserGuid(), first) << "another device gets its own identifier";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
