/*
 * Plays level 1 with two kinds of blocker on the board and checks that each gets its popup once,
 * ahead of play, and none on a second launch. The fixture level is written first, because Launch
 * starts from it; after that the helpers poll the popup on top of the map screen. What has been
 * shown is read from prefs under BlockerIntroSeen, and these outlast the second Launch.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiText.h"
#include "flows/FlowWorld.h"
#include "flows/PlayerLaunch.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/tutorial/BlockerIntro.h"
#include "zestora/core/InitScript.h"
#include "zestora/items/SwapGesture.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/MenuComplete.h"
#include "zestora/menus/MenuPlay.h"
#include "zestora/system/MenuReference.h"

namespace {

namespace Menus = Zestora::Scripts::Menus;
using flowtest::PlayerLaunch;
using Tavorin::Scripts::Popups::MapScreen;
using Tavorin::Scripts::Tutorial::BlockerIntro;
using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;

constexpr int kSecond = PlayerLaunch::kSecond;

// Level 1 of the player's fixture with a caged piece and a time bomb on its bottom row, out of the
// way of the winning swap.
std::string LevelWithCageAndBomb() {
    // Swapping column 1 of rows 0 and 1 turns row 0 into .0 .0 .0 .2, three pieces of colour 0,
    // which meets the target of 3 with the single move the limit allows.
    nlohmann::json level =
        flowtest::FlowWorld::Level({{".0 .1 .0 .2", ".2 .0 .3 .1", ".3 .2 .1 .3", ".1T .3 .2 W"}}, 1, 4, 3);
    level["star1"] = 1;
    // With one move to make, a count of 7 only drops to 6, so the bomb can't end the level.
    level["fields"][0]["bombTimer"] = 7;
    level["fields"][0]["legend"] = {{"W", {{"obstacle", "WireBlock"}, {"color", 0}}}};
    return level.dump(2);
}

engine::GameObject* TopPopup() {
    MapScreen* screen = MapScreen::THIS;
    return screen && !screen->CurrentPopups.empty() ? screen->CurrentPopups.back().get() : nullptr;
}

std::string PopupText(const char* path) {
    engine::GameObject* popup = TopPopup();
    engine::GameObject* object = popup ? popup->Find(path) : nullptr;
    auto* text = object ? object->GetComponent<engine::UiText>() : nullptr;
    return text ? text->text : "<none>";
}

// Waits for the intro popup of `title`, checks the store remembers kind `name`, and presses its button.
void MeetAndClose(PlayerLaunch& p, const std::string& title, const std::string& name) {
    ASSERT_TRUE(p.RunUntil([&title] { return PopupText("Card/Name") == title; }, 10 * kSecond)) << title;
    // A second passes with the popup open, so the state below shows that play is held, not just
    // about to start.
    p.engine().RunSeconds(1);
    EXPECT_EQ(PlayerLaunch::State(), GameState::Tutorial) << "play waits while " << title << " is shown";
    EXPECT_EQ(p.engine().prefs().GetInt("BlockerIntroSeen." + name), 1);
    TopPopup()->Find("Card/OkBtn")->GetComponent<engine::UiButton>()->onClick.Raise();
}

TEST(BlockerIntroFlow, NewBlockersAreIntroducedOnceThenPlayStarts) {
    PlayerLaunch p;
    p.WriteLevelText(1, LevelWithCageAndBomb());
    p.Launch();
    // The first play of level 1: the cage, then the time bomb, one after another, then play.
    MeetAndClose(p, "Cage", "Cage");
    EXPECT_EQ(p.engine().prefs().GetInt("BlockerIntroSeen.TimeBomb"), 0) << "not shown yet";
    ASSERT_TRUE(p.RunUntil([] { return PopupText("Card/Name") == "Time bomb"; }, 10 * kSecond));
    EXPECT_EQ(PopupText("Card/Sentence"),
              "Clear it before its count reaches 0, or the level is lost: every move takes one off.");
    MeetAndClose(p, "Time bomb", "TimeBomb");
    ASSERT_TRUE(p.UntilPlaying());
    EXPECT_EQ(TopPopup(), nullptr);
    EXPECT_FALSE(BlockerIntro::THIS->Showing());

    // Won and played again in a later launch: straight into play, nothing introduced again.
    ASSERT_TRUE(
        Zestora::Scripts::Items::SwapGesture::Perform(p.engine(), *LevelManager::THIS->field(), {1, 0, 'D'}));
    ASSERT_TRUE(p.RunUntil(
        [] { return Menus::MenuComplete::THIS && Menus::MenuComplete::THIS->isActiveAndEnabled(); },
        30 * kSecond));
    // This launch ends on the map, unlike the first, so level 1 must be opened through its menu.
    p.Launch();
    p.engine().RunSeconds(2);
    ASSERT_EQ(PlayerLaunch::State(), GameState::Map);
    EXPECT_EQ(p.engine().prefs().GetInt("BlockerIntroSeen.TimeBomb"), 1) << "the store remembers";
    EXPECT_EQ(p.engine().prefs().GetInt("BlockerIntroSeen.Cage"), 1);
    Zestora::Scripts::Core::InitScript::OpenMenuPlay(1);
    ASSERT_TRUE(p.RunUntil(
        [] { return Menus::MenuPlay::THIS && Menus::MenuPlay::THIS->isActiveAndEnabled(); }, 10 * kSecond));
    p.engine().RunSeconds(1);
    Menus::MenuPlay::THIS->PlayClicked();
    bool introduced = false;
    ASSERT_TRUE(p.RunUntil(
        [&introduced] {
            // Latched on each poll, since a popup that came and went before Playing would escape a
            // check made at the end.
            introduced = introduced || (BlockerIntro::THIS && BlockerIntro::THIS->Showing());
            return PlayerLaunch::State() == GameState::Playing;
        },
        30 * kSecond));
    EXPECT_FALSE(introduced);
}

}  // namespace
