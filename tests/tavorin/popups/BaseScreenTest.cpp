/*
 * Checks how a screen keeps its list of open popups and their dim panels, and what each way of
 * closing does to both. Popups are opened by template path and arrive through a callback, so Open
 * runs the engine until that callback has come. Closing takes a popup off the screen's list at
 * once, but an animated close keeps its object alive for about half a second and raises OnClose at
 * the end. An immediate close, or one without an animator, raises no OnClose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/popups/BaseScreen.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/popups/PopupTemplates.h"
#include "zestora/system/MenuReference.h"

namespace {

using Tavorin::Scripts::Popups::BaseScreen;
using Tavorin::Scripts::Popups::MapScreen;
using Tavorin::Scripts::Popups::TavorinPopup;

// A popup that records what it sees when its first frame comes.
class ProbePopup : public TavorinPopup {
public:
    // Null means record nothing, so tests that don't care about order can use the same popup.
    std::vector<std::string>* journal = nullptr;
    void Start() override {
        // Written before the base Start runs, so anything the base raises from there lands after
        // it in the journal.
        if (journal) journal->push_back("first frame");
        TavorinPopup::Start();
    }
};

class BaseScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& canvas = engine::CreateUiCanvas(engine_.activeScene(), "MapScreen");
        screen = &canvas.gameObject().AddComponent<MapScreen>();
        screen->Canvas = canvas.gameObject().handle();
        Tavorin::Scripts::Popups::RegisterPopupTemplate(
            engine_, "ProbePopup",
            [](engine::GameObject& root, engine::GameObject&) { root.AddComponent<ProbePopup>(); });
        // Registered straight with the engine under its full path, with nothing but the popup
        // component, so it has no animator to play a close.
        engine_.RegisterTemplate("Popups/Plain",
                                 [](engine::GameObject& root) { root.AddComponent<TavorinPopup>(); });
    }

    // Gives null if the popup has not come before the limit of 5 runs out, so callers assert the
    // result before using it.
    ProbePopup* Open(std::vector<std::string>* journal = nullptr) {
        ProbePopup* opened = nullptr;
        screen->OpenPopup<ProbePopup>("Popups/ProbePopup", [&opened, journal](ProbePopup& popup) {
            opened = &popup;
            popup.journal = journal;
            if (journal) journal->push_back("opened");
            // The listener is added inside the opened callback, which runs before the popup's
            // first frame, so an OnOpen raised in that frame is not missed.
            popup.OnOpen.Add([journal] {
                if (journal) journal->push_back("OnOpen");
            });
        });
        engine_.RunUntil([&opened] { return opened != nullptr; }, 5);
        return opened;
    }
    // Gives -1 for a panel that is gone, a value no real alpha takes. The index is not checked, so
    // the size of currentPanels must be asserted first.
    [[nodiscard]] float PanelAlpha(std::size_t i) const {
        engine::GameObject* panel = screen->currentPanels[i].get();
        return panel ? panel->GetComponent<engine::UiImage>()->color.a : -1;
    }

    engine::Engine engine_;
    MapScreen* screen = nullptr;
};

TEST_F(BaseScreenTest, OpeningPutsADimPanelUnderThePopupThatFadesIn) {
    ProbePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(screen->CurrentPopups.size(), 1u);
    ASSERT_EQ(screen->currentPanels.size(), 1u);
    engine::GameObject& panel = *screen->currentPanels[0].get();
    EXPECT_EQ(panel.name(), "Panel");
    EXPECT_EQ(popup->gameObject().name(), "ProbePopup");
    EXPECT_EQ(popup->ParentScreen.get(), screen);
    // A lower sibling index lies underneath, so the panel dims the screen but not the popup.
    EXPECT_LT(panel.transform().GetSiblingIndex(), popup->transform().GetSiblingIndex());
    EXPECT_EQ(panel.transform().parent(), &screen->transform());
    EXPECT_LT(PanelAlpha(0), 0.5f);
    engine_.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(PanelAlpha(0), BaseScreen::kDimAlpha);
    // Pins the constant itself: the check above would still pass if kDimAlpha were changed.
    EXPECT_FLOAT_EQ(BaseScreen::kDimAlpha, 0.78125f);
}

TEST_F(BaseScreenTest, TheOpenedCallbackRunsBeforeThePopupsFirstFrame) {
    std::vector<std::string> journal;
    ASSERT_NE(Open(&journal), nullptr);
    engine_.RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "first frame", "OnOpen"}));
}

TEST_F(BaseScreenTest, ClosingTheNewerOfTwoLeavesTheOlderAndItsPanel) {
    ProbePopup* older = Open();
    ProbePopup* newer = Open();
    ASSERT_TRUE(older && newer);
    // Lets both fades finish, so the alpha read at the end shows that the close left the older
    // panel fully dim.
    engine_.RunSeconds(0.3);
    engine::GameObject* olderPanel = screen->currentPanels[0].get();
    screen->CloseCurrentPopup();
    engine_.RunSeconds(0.8);
    ASSERT_EQ(screen->CurrentPopups.size(), 1u);
    EXPECT_EQ(screen->CurrentPopups[0].get(), &older->gameObject());
    ASSERT_EQ(screen->currentPanels.size(), 1u);
    EXPECT_EQ(screen->currentPanels[0].get(), olderPanel);
    EXPECT_FLOAT_EQ(PanelAlpha(0), BaseScreen::kDimAlpha);
    // Counts panels in the scene as well as in the list, because a panel dropped from
    // currentPanels but never destroyed would still cover the screen.
    int panels = 0;
    engine_.activeScene().ForEachObject([&panels](engine::GameObject& o) {
        if (o.name() == "Panel" && !o.destroyed()) ++panels;
    });
    EXPECT_EQ(panels, 1);
}

TEST_F(BaseScreenTest, CloseCurrentPopupWithNothingOpenDoesNothing) {
    screen->CloseCurrentPopup();
    screen->ClosePopup();
    engine_.RunFrames(2);
    EXPECT_TRUE(screen->CurrentPopups.empty());
}

TEST_F(BaseScreenTest, AnAnimatedCloseRaisesOnCloseOnceHalfASecondLater) {
    ProbePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    engine_.RunFrames(1);
    int closed = 0;
    popup->OnClose.Add([&closed] { ++closed; });
    // The handle turns false when the object is destroyed, so it can be tested after the close,
    // when the popup pointer may no longer be used.
    auto life = popup->gameObject().handle();
    popup->Close(false);
    // The popup leaves the list at once though its object lives on for the animation, so a further
    // close call can't pick it again.
    EXPECT_TRUE(screen->CurrentPopups.empty());
    // The checks at 0.4 and 0.4 + 0.2 = 0.6 seconds stand on either side of the half second; the
    // extra second shows that OnClose is not raised again.
    engine_.RunSeconds(0.4);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(life);
    engine_.RunSeconds(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(life);
    engine_.RunSeconds(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(BaseScreenTest, AnImmediateCloseDestroysAtOnceWithoutOnClose) {
    ProbePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    int closed = 0;
    popup->OnClose.Add([&closed] { ++closed; });
    auto life = popup->gameObject().handle();
    // Code that waits for OnClose hears nothing from an immediate close, even a second later.
    popup->Close(true);
    engine_.RunFrames(1);
    EXPECT_FALSE(life);
    engine_.RunSeconds(1);
    EXPECT_EQ(closed, 0);
}

TEST_F(BaseScreenTest, APopupWithoutAnimatorClosesAtOnce) {
    TavorinPopup* popup = nullptr;
    screen->OpenPopup<TavorinPopup>("Popups/Plain", [&popup](TavorinPopup& p) { popup = &p; });
    ASSERT_TRUE(engine_.RunUntil([&popup] { return popup != nullptr; }, 5));
    int closed = 0;
    popup->OnClose.Add([&closed] { ++closed; });
    auto life = popup->gameObject().handle();
    // Asks for an animated close, but with no animator the popup goes the immediate way, so
    // OnClose stays silent here too.
    popup->Close(false);
    engine_.RunSeconds(1);
    EXPECT_FALSE(life);
    EXPECT_EQ(closed, 0);
}

TEST_F(BaseScreenTest, APopupDestroyedBehindTheScreensBackLeavesItsPanel) {
    ProbePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Destroying the object goes round Close, so the screen is left with a handle to a dead popup.
    // The close calls must cope with it and still empty the list.
    popup->gameObject().Destroy();
    engine_.RunFrames(1);
    screen->CloseCurrentPopup();
    screen->ClosePopup();
    EXPECT_TRUE(screen->CurrentPopups.empty());
    EXPECT_EQ(screen->currentPanels.size(), 1u);
}

TEST_F(BaseScreenTest, AnUnknownPathOpensNothing) {
    // Neither list may grow when the template can't be found; a panel added too early would dim
    // the screen with no popup to close.
    screen->OpenPopupObject("Popups/Missing", nullptr);
    engine_.RunFrames(3);
    EXPECT_TRUE(screen->CurrentPopups.empty());
    EXPECT_TRUE(screen->currentPanels.empty());
}

TEST_F(BaseScreenTest, AnOpenPopupCountsAsAMenuShowing) {
    // The registry sits on a canvas object of its own, apart from the screen, so it must learn of
    // the popup without having it among its children.
    engine::GameObject& menus = engine_.activeScene().CreateObject("CanvasGlobal");
    auto& registry = menus.AddComponent<Zestora::Scripts::System::MenuReference>();
    EXPECT_FALSE(registry.MeneShow());
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(registry.MeneShow());
}

}  // namespace
