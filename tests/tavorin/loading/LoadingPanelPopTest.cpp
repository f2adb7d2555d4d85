/*
 * Checks the loading popup: that it shows one of its pictures, and that starting from the menu
 * opens it first and loads the map scene after a delay. Build makes a new engine with a map
 * screen, a popup template with a chosen number of pictures and two scenes that do nothing but
 * count their loads. The tests open the popup and inspect it through Shown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/loading/LoadingPanelPop.h"
#include "tavorin/loading/MapSwitcher.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/popups/PopupTemplates.h"

namespace {

namespace Loading = Tavorin::Scripts::Loading;
using Tavorin::Scripts::Popups::MapScreen;

// A map screen and the loading popup template with `pictures` pictures.
class LoadingPanelPopTest : public ::testing::Test {
protected:
    void Build(int pictures) {
        // The old screen belongs to the engine replaced on the next line, so the pointer must not
        // outlive it.
        screen = nullptr;
        engine_ = std::make_unique<engine::Engine>();
        gameLoads = staticLoads = 0;
        auto& canvas = engine::CreateUiCanvas(engine_->activeScene(), "MapScreen");
        screen = &canvas.gameObject().AddComponent<MapScreen>();
        screen->Canvas = canvas.gameObject().handle();
        // The builder runs later, when the popup is opened, so it holds its own copy of the number
        // of pictures.
        Tavorin::Scripts::Popups::RegisterPopupTemplate(
            *engine_, "LoadingPanelPop", [pictures](engine::GameObject& root, engine::GameObject& card) {
                auto& pop = root.AddComponent<Loading::LoadingPanelPop>();
                for (int i = 0; i < pictures; ++i)
                    pop.Loadings.push_back(root.scene().CreateObject("Loading", &card.transform()).handle());
            });
        engine_->RegisterScene("game", [this](engine::Scene&) { ++gameLoads; });
        engine_->RegisterScene("gameStatic", [this](engine::Scene&) { ++staticLoads; });
    }
    // Gives null when no popup is open, when the newest one is already destroyed, or when it is of
    // another type.
    [[nodiscard]] Loading::LoadingPanelPop* Shown() const {
        if (!screen->HasOpenPopup()) return nullptr;
        engine::GameObject* popup = screen->CurrentPopups.back().get();
        return popup ? popup->GetComponent<Loading::LoadingPanelPop>() : nullptr;
    }
    [[nodiscard]] static int ActivePictures(const Loading::LoadingPanelPop& pop) {
        int active = 0;
        for (const auto& p : pop.Loadings) active += p->activeSelf() ? 1 : 0;
        return active;
    }

    std::unique_ptr<engine::Engine> engine_;
    MapScreen* screen = nullptr;
    int gameLoads = 0, staticLoads = 0;
};

TEST_F(LoadingPanelPopTest, ShowsOnePictureOrNoneWhenItHasNone) {
    // The empty list is the edge case, as there is nothing to pick from; with 1 or 4 pictures
    // exactly one is active.
    for (const int pictures : {0, 1, 4}) {
        Build(pictures);
        screen->OpenPopup<Loading::LoadingPanelPop>(Loading::LoadingPanelPop::kPath);
        engine_->RunFrames(3);
        Loading::LoadingPanelPop* pop = Shown();
        ASSERT_NE(pop, nullptr) << pictures << " pictures";
        EXPECT_EQ(ActivePictures(*pop), pictures == 0 ? 0 : 1) << pictures << " pictures";
    }
}

TEST_F(LoadingPanelPopTest, PlayFromMenuKeepsTheCanvasShowsThePopupAndLoadsTheMapASecondLater) {
    Build(4);
    engine_->activeScene().CreateObject("LoadingCanvasBack");
    // The switcher's setting must be in place before the start; staticMap makes it name gameStatic
    // instead of game.
    engine_->assets().Preload(Loading::MapSwitcher::kPath, {{"staticMap", true}});
    Loading::LoadingPanelPop::PlayFromMenu(*engine_);
    engine_->RunFrames(3);
    EXPECT_NE(Shown(), nullptr);
    // Three frames are enough for the popup to open but lie well within the delay, so no scene has
    // loaded yet.
    EXPECT_EQ(staticLoads, 0);
    engine_->RunSeconds(Loading::LoadingPanelPop::kLoadDelay);
    EXPECT_EQ(staticLoads, 1) << "the scene the map switcher names";
    EXPECT_EQ(gameLoads, 0);
    // The canvas was made in the scene that has been replaced, so finding it now shows that
    // PlayFromMenu kept it.
    EXPECT_NE(engine_->Find("LoadingCanvasBack"), nullptr) << "the canvas outlives the scene";
}

}  // namespace
