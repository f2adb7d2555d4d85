/*
 * Draws each level menu over a test picture with an offscreen backend and checks the saved image
 * by its colours. The scene is built with a level controller and fixed values, one frame is run,
 * and only then is the chosen menu shown. After more frames the picture is saved, read back and
 * sampled: enough different colours over the whole screen and on the card, a dimmed corner, and a
 * card that stands out from its surroundings. No reference image is compared, so small changes in
 * drawing do not fail the tests.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

#include "app/EngineTestScene.h"
#include "engine/Engine.h"
#include "engine/prefs/TempDir.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ui/UiCanvas.h"
#include "engine/render/ui/UiText.h"
#include "support/FreshStatics.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/LoadingManager.h"
#include "zestora/menus/BuildLevelMenus.h"
#include "zestora/system/MenuReference.h"

namespace {

namespace Core = Zestora::Scripts::Core;
namespace Menus = Zestora::Scripts::Menus;

// Counts the colours in a rectangle whose right and bottom edges are left out. Each colour is
// packed into one number, so red 0x1b, green 0x24 and blue 0x40 become 0x1b2440. Alpha is ignored.
std::size_t DistinctColours(const engine::PixelImage& image, int x0, int y0, int x1, int y1) {
    std::set<std::uint32_t> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color8 c = image.At(x, y);
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
                           c.b);
        }
    return colours.size();
}

enum class Shot { Play, Complete, Replayed, Failed };

// The file name also supplies the name of the test, so no two cases may share one.
struct ShotCase {
    Shot shot;
    const char* file;
};

class MenuScreenshot : public ::testing::TestWithParam<ShotCase> {
protected:
    // Reset on both sides, so a case neither inherits the controller and values of an earlier one
    // nor leaves its own behind.
    void SetUp() override { testsupport::FreshStatics::Reset(); }
    void TearDown() override { testsupport::FreshStatics::Reset(); }
};

// The menus over the engine test picture, level 1 of the shipped levels loaded into a controller.
Menus::LevelMenus BuildShotScene(engine::Engine& e, engine::Scene& scene) {
    app::BuildEngineTestScene(scene);
    auto& canvas = scene.CreateObject("CanvasGlobal").AddComponent<engine::UiCanvas>();
    canvas.sortingOrder = 10;
    Menus::LevelMenus menus = Menus::BuildLevelMenus(e, canvas.gameObject());
    auto& lm = scene.CreateObject("Controller").AddComponent<Core::LevelManager>();
    // If the level cannot be loaded the controller keeps its default data, and the menus are built
    // all the same.
    if (auto level = Zestora::Scripts::Level::LoadingManager::LoadForPlay(e.assets(), 1))
        lm.levelData = *level;
    lm.currentLevel = 1;
    Core::InitScript::lifes(4);
    Core::LevelManager::SetScore(5420);
    lm.stars = 2;
    return menus;
}

// Shown after the first frame: the registry hides every menu when the scene starts.
void ShowMenu(const Menus::LevelMenus& menus, Shot shot) {
    switch (shot) {
        case Shot::Play:
            menus.MenuPlay->SetActive(true);
            break;
        case Shot::Complete: {
            menus.MenuComplete->SetActive(true);
            // The two lines are written straight into the widgets, as no level has been won here
            // that would fill them.
            menus.MenuComplete->Find("Image/WinGetCoinText")->GetComponent<engine::UiText>()->text =
                "Win Get 50 Coins!";
            menus.MenuComplete->Find("Gems/Image/Gems")->GetComponent<engine::UiText>()->text = "70";
            break;
        }
        case Shot::Replayed: {
            // A replayed level: its line has a full-width comma, which the main font lacks.
            menus.MenuComplete->SetActive(true);
            // Here the controller's own win methods are run instead of writing the text, so the
            // picture shows a line the game made. The gem count is set before they run.
            Core::InitScript::Gems = 15;
            Core::LevelManager::THIS->WinCoinRebate(900);
            Core::LevelManager::THIS->WinDoSomething();
            break;
        }
        case Shot::Failed:
            menus.MenuFailed->SetActive(true);
            break;
    }
}

TEST_P(MenuScreenshot, RendersACardWithTextOverTheScene) {
    const ShotCase c = GetParam();
    prefs_test::TempDir dir;
    engine::Engine e;
    auto backend = engine::MakeOffscreenBackend(540, 960);
    ASSERT_TRUE(backend);
    e.graphics().SetBackend(std::move(backend));
    // Declared outside the scene builder, which fills it by reference while the scene loads. It
    // must therefore outlive the builder and be read only after LoadSceneNow.
    Menus::LevelMenus menus;
    e.RegisterScene("menus", [&e, &menus](engine::Scene& scene) { menus = BuildShotScene(e, scene); });
    e.LoadSceneNow("menus");
    e.RunFrames(1);
    ShowMenu(menus, c.shot);
    e.RunSeconds(1.5);
    const auto out = dir / c.file;
    ASSERT_TRUE(e.graphics().backend()->SavePng(out));
    // With the variable set, a copy is also kept outside the temporary directory for looking at by
    // eye. Its result is not checked, so a failed copy does not fail the test.
    if (const char* keep = std::getenv("TAVORIN_SCREENS_DIR"))
        e.graphics().backend()->SavePng(std::filesystem::path(keep) / c.file);
    const auto image = engine::ReadImageFile(out);
    ASSERT_TRUE(image);
    EXPECT_GT(DistinctColours(*image, 0, 0, 540, 960), 300u) << "not blank and not one flat colour";
    // The rectangle covers the middle of the 540 by 960 screen, so the scene around the card
    // cannot supply these colours.
    EXPECT_GT(DistinctColours(*image, 60, 300, 480, 660), 60u) << "the card holds drawn widgets and text";
    EXPECT_NE(image->At(2, 2), (engine::Color8{0x1b, 0x24, 0x40, 255})) << "the dim layer covers the screen";
    // Both points lie on the middle row, one at the centre of the card and one near the left edge,
    // where only the dimmed scene shows.
    EXPECT_NE(image->At(270, 480), image->At(2, 480)) << "the card stands out from the dimmed screen";
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuScreenshot,
                         ::testing::Values(ShotCase{Shot::Play, "menu-play.png"},
                                           ShotCase{Shot::Complete, "menu-complete.png"},
                                           ShotCase{Shot::Replayed, "menu-complete-replayed.png"},
                                           ShotCase{Shot::Failed, "menu-failed.png"}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             // "menu-play.png" → "MenuPlay"
                             std::string name;
                             // GoogleTest names may not hold hyphens or dots. Each hyphen is
                             // dropped and raises the next letter, and the first dot ends the
                             // name: "menu-complete-replayed.png" becomes "MenuCompleteReplayed".
                             bool upper = true;
                             for (const char* p = info.param.file; *p && *p != '.'; ++p) {
                                 if (*p == '-') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper
                                             ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p)))
                                             : *p;
                                 upper = false;
                             }
                             return name;
                         });

}  // namespace
