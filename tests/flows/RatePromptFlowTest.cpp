// The rate prompt of the game scene: its buttons, the store page and the "Rated" mark.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "app/HeadlessLevel.h"
#include "engine/Engine.h"
#include "engine/render/ui/UiButton.h"
#include "support/FreshStatics.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/menus/RatePrompt.h"
#include "zestora/system/MenuReference.h"

namespace PrefKeys = Zestora::Scripts::Core::PrefKeys;

namespace {

using Zestora::Scripts::Core::InitScript;

// One row of the table: the test's name suffix, the store address, the button to press, then the
// expected "Rated" value and the expected opened address.
struct RateCase {
    const char* name;
    const char* url;
    const char* button;
    int rated;
    const char* opened;
};

// Builds the whole game scene anew for each case. Preferences live in memory, so a "Rated" mark
// from one case cannot reach the next, and the statics are reset on both sides of the test.
class RatePromptFlow : public ::testing::TestWithParam<RateCase> {
protected:
    void SetUp() override {
        testsupport::FreshStatics::Reset();
        e_.SetPrefs(engine::Prefs::InMemory());
        e_.input().Resize({540, 960});
        app::RegisterGame(e_, {});
        e_.LoadSceneNow("game");
        // A few frames let the scene's objects start before the test reads InitScript::Instance.
        e_.RunFrames(3);
    }
    void TearDown() override { testsupport::FreshStatics::Reset(); }
    engine::Engine e_;
};

TEST_P(RatePromptFlow, ItsButtonsCloseItAndOnlyAnOpenedStorePageCountsAsRated) {
    const RateCase c = GetParam();
    InitScript& wallet = *InitScript::Instance;
    engine::GameObject* prompt = wallet.rate.get();
    ASSERT_TRUE(prompt);
    // The prompt must hang directly under the menus' object, and stay hidden until ShowRate.
    EXPECT_EQ(&prompt->transform().parent()->gameObject(),
              &Zestora::Scripts::System::MenuReference::THIS->gameObject());
    EXPECT_FALSE(prompt->activeSelf());
    wallet.RateURL = c.url;
    wallet.ShowRate();
    EXPECT_TRUE(prompt->activeInHierarchy());
    engine::GameObject* button = prompt->Find(std::string("Content/Panel/") + c.button);
    ASSERT_TRUE(button);
    // Raises the click event directly, so the test covers what the button is wired to and not
    // pointer hit testing.
    button->GetComponent<engine::UiButton>()->onClick.Raise();
    e_.RunFrames(1);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(e_.prefs().GetInt(PrefKeys::Rated), c.rated);
    EXPECT_EQ(e_.app().lastOpenedUri(), c.opened);
}

// The lambda uses each case's name as the test suffix, so names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, RatePromptFlow,
                         ::testing::Values(RateCase{"RateOpensTheStorePage", "https://store.example/tavorin",
                                                    "Rate", 1, "https://store.example/tavorin"},
                                           RateCase{"RateWithoutAnAddressMarksNothing", "", "Rate", 0, ""},
                                           RateCase{"LaterMarksNothing", "https://store.example/tavorin",
                                                    "Later", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
