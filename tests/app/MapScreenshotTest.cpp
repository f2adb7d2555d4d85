/*
 * Runs the built program's `screenshot --map` command on a prepared player store and checks its
 * exit code and the picture it writes. The cases open a popup, by full or short name, and some tap
 * a widget in it. An unknown popup or widget must give 2. After all of them the store is read back
 * to show that nothing tapped was paid into it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/TempDir.h"
#include "engine/render/PixelImage.h"
#include "zestora/core/PrefKeys.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

// A returning player with twelve stars: the first star chest is full.
void StorePlayer(const std::filesystem::path& dir) {
    auto prefs = engine::Prefs::Open(dir / "prefs.sqlite");
    // Six levels with two stars each make the twelve stored as the total below, so the store
    // agrees with itself.
    for (int n = 1; n <= 6; ++n) {
        char key[48];
        std::snprintf(key, sizeof key, "Level.%03d.StarsCount", n);
        prefs->SetInt(key, 2);
    }
    prefs->SetInt(PrefKeys::OpenLevel, 7);
    prefs->SetInt(PrefKeys::NextLevel, 7);
    prefs->SetInt(PrefKeys::TotalStar, 12);
    // Saved here because another process reads the file next.
    prefs->Save();
}

// The paths are quoted for the shell but the arguments are not, so one string can carry several
// options.
int Shoot(const prefs_test::TempDir& dir, const std::string& args) {
    const std::string command = std::string("'") + TAVORIN_BINARY + "' screenshot --map --data-dir '" +
                                dir.Path().string() + "' --out '" + (dir / "shot.png").string() + "' " +
                                args + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MapScreenshot, TapsAButtonOfThePopupAndShowsWhatFollowsWithoutPayingIntoTheStore) {
    prefs_test::TempDir dir;
    StorePlayer(dir.Path());
    const struct {
        std::string args;
        int exit;
    } cases[] = {{"--popup Popups/StarChestPanelPop", 0},
                 {"--popup Popups/StarChestPanelPop --tap Row0/GetBtn --frames 10", 0},
                 {"--popup Popups/StarChestPanelPop --tap ChestPicture/Chest --frames 5", 0},
                 {"--popup StarChestPanelPop --frames 3", 0},
                 {"--popup Popups/StarChestPanelPop --tap Nowhere/Button", 2},
                 {"--popup NoSuchPop", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Shoot(dir, c.args), c.exit) << c.args;
        if (c.exit == 0) {
            EXPECT_TRUE(engine::ReadImageFile(dir / "shot.png")) << c.args;
        }
    }
    // Read once after the last case, so a reward stored by any of them would still show.
    const auto stored = engine::Prefs::DumpReadOnly(dir / "prefs.sqlite");
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->contains("Bomb"));
    EXPECT_FALSE(stored->contains("tavorin_last_get_star_Chest"));
}

}  // namespace
