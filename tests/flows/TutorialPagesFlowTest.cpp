// The how-to-play pages of the game scene: they open from the menu registry and turn to the end.
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "engine/Engine.h"
#include "engine/render/ui/UiButton.h"
#include "support/FreshStatics.h"
#include "zestora/menus/TutorialPages.h"
#include "zestora/system/MenuReference.h"

namespace {

using Zestora::Scripts::Menus::TutorialPages;

TEST(TutorialPagesFlow, EveryShowingStartsAtTheFirstPageAndNextClosesOnTheLast) {
    testsupport::FreshStatics::Reset();
    {
        // The inner scope destroys the engine before the closing reset, so the statics are cleared
        // only once its objects are gone.
        engine::Engine e;
        e.SetPrefs(engine::Prefs::InMemory());
        e.input().Resize({540, 960});
        app::RegisterGame(e, {});
        e.LoadSceneNow("game");
        e.RunFrames(3);
        engine::GameObject* menu = Zestora::Scripts::System::MenuReference::THIS->Tutorials.get();
        ASSERT_TRUE(menu);
        EXPECT_FALSE(menu->activeSelf());
        auto* pages = menu->GetComponent<TutorialPages>();
        ASSERT_TRUE(pages);
        ASSERT_EQ(pages->pages.size(), 4u);
        auto* next = menu->Find("Panel/Next")->GetComponent<engine::UiButton>();
        // The second round is what proves the restart: the first ends on page 3, and the menu must
        // still reopen on page 0.
        for (int round = 0; round < 2; ++round) {
            menu->SetActive(true);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(pages->page, i);
                // Exactly one page may be active: with i at 2, page 2 is on and pages 0, 1 and 3
                // are off.
                for (int j = 0; j < 4; ++j)
                    EXPECT_EQ(pages->pages[static_cast<std::size_t>(j)].get()->activeSelf(), i == j);
                // Presses at i = 0, 1 and 2 turn the page; the fourth, at i = 3, closes the menu,
                // which is checked after the loop.
                next->onClick.Raise();
            }
            EXPECT_FALSE(menu->activeSelf()) << "Next on the last page closes the pages";
        }
    }
    testsupport::FreshStatics::Reset();
}

}  // namespace
