/*
 * Routes the map's level events and the map-entry step to one end, the start menu of a level.
 * OpenMenuPlay is that end: it stores the chosen level under the open-level key, has the level
 * manager load it and activates the menu. ShowMenuPlay reads the same key back, with
 * CrosssceneData::openNextLevel telling whether a menu is still due. On entry, fivePanel tries a
 * tutorial gift first, then the wheel or the sale at a multiple of five, which both get the start
 * menu as their close action.
 */
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/IBonusSpin.h"
#include "zestora/core/IMapNotices.h"
#include "zestora/core/ITutorialGifts.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/system/IPopupScreen.h"
#include "zestora/system/MenuReference.h"

// The wallet's map handling: which level start menu the map opens, and when.
namespace Zestora::Scripts::Core {
namespace {

using engine::Log;
using MapScripts::LevelsMap;
using System::IPopupScreen;
using System::MenuReference;

constexpr const char* kGiftPopup = "Popups/TurorialGiftPanelPop";
constexpr const char* kSalePopup = "Popups/ShengDanPanelPop";

// A null parent or an absent child counts as not active, so callers can pass the result of a
// lookup unchecked.
[[nodiscard]] bool ActiveChild(const engine::GameObject* parent, const char* name) {
    const engine::GameObject* child = parent ? parent->Find(name) : nullptr;
    return child && child->activeSelf();
}

[[nodiscard]] bool MenuShowing() {
    return MenuReference::THIS && MenuReference::THIS->MeneShow();
}

[[nodiscard]] bool DailyShowing() {
    const engine::GameObject* daily = MenuReference::THIS ? MenuReference::THIS->Daily.get() : nullptr;
    return daily && daily->activeSelf();
}

}  // namespace

// The handlers capture a bare this, so their subscriptions are kept in members and reset on
// disable; a handler left registered past the wallet's life would run on a dangling pointer.
void InitScript::SubscribeMapHandlers() {
    levelSelectedSubscription_ = LevelsMap::LevelSelected.Subscribe(
        [this](LevelsMap* sender, const MapScripts::LevelReachedEventArgs& args) {
            OnLevelClicked(sender, args);
        });
    levelReachedSubscription_ = LevelsMap::OnLevelReached.Subscribe([this] { OnLevelReached(); });
}

void InitScript::UnsubscribeMapHandlers() {
    levelSelectedSubscription_.Reset();
    levelReachedSubscription_.Reset();
}

void InitScript::OnLevelClicked(LevelsMap* sender, const MapScripts::LevelReachedEventArgs& args) {
    (void)sender;
    // A click on a UI element lying over the map must not also choose the level beneath it.
    if (engine().graphics().ui().pointerOverUi()) return;
    const engine::GameObject* canvas = engine().Find("CanvasGlobal");
    // Without a "CanvasGlobal" object both tests are false and the click goes through.
    if (ActiveChild(canvas, "MenuPlay") || ActiveChild(canvas, "LiveShop")) return;
    PlayClip("click");
    OpenMenuPlay(args.Number);
}

void InitScript::OpenMenuPlay(int num) {
    LevelManager* lm = LevelManager::THIS;
    // The method is static, so it borrows the engine from the wallet or, without one, from the
    // level manager.
    engine::Engine* e = Instance ? &Instance->engine() : lm ? &lm->engine() : nullptr;
    if (!e) {
        Log("InitScript: no game scene, the start menu of level " + std::to_string(num) + " not opened");
        return;
    }
    // A level that cannot be loaded gets no start menu: the map says why and stays as it is.
    if (!IMapNotices::LevelOpens(*e, num)) return;
    // Saved before the level manager is called, so the store already names this level when
    // LoadLevel runs.
    e->prefs().SetInt(PrefKeys::OpenLevel, num);
    e->prefs().Save();
    if (lm) {
        lm->MenuPlayEvent();
        lm->LoadLevel();
    }
    openLevel = num;
    // Uses up the request: ShowMenuPlay opens nothing more until the flag is set again. A level
    // refused above returns earlier and leaves the flag as it was.
    CrosssceneData::openNextLevel = false;
    engine::GameObject* menu = MenuReference::THIS ? MenuReference::THIS->MenuPlay.get() : nullptr;
    if (menu) {
        menu->SetActive(true);
    } else {
        Log("InitScript: no level start menu in the scene");
    }
}

void InitScript::OnLevelReached() {
    ShowMenuPlay(true);
}

// With check false only the test for a showing menu is skipped; the map state and the
// openNextLevel flag still decide.
void InitScript::ShowMenuPlay(bool check) {
    if (check && MenuShowing()) return;
    if (LevelManager::GetGameStatus() != GameState::Map) return;
    const int num = engine().prefs().GetInt(PrefKeys::OpenLevel, 0);
    Log("OnLevelReached num:" + std::to_string(num));
    // The last level still opens: with 100 levels, 100 passes and 101 does not.
    if (CrosssceneData::openNextLevel && CrosssceneData::totalLevels >= num) OpenMenuPlay(num);
}

void InitScript::IOnLevelReached() {
    const int n = engine().prefs().GetInt(PrefKeys::NextLevel, 1);
    Log("IOnLevelReached next_level :" + std::to_string(n));
    OfferTutorialGift(n);
}

// The crusher is tested first, so if both gifts shared a level the bomb would wait until the
// crusher had been received. The gift is sent before its popup is requested and so does not depend
// on a map screen.
bool InitScript::OfferTutorialGift(int n) {
    ITutorialGifts* tutorial = ITutorialGifts::instance;
    if (!tutorial) {
        Log("InitScript: no boost tutorial, tutorial gifts skipped");
        return false;
    }
    if (n == tutorial->CrusherLevel() && !tutorial->CrusherHadGet()) {
        tutorial->SendCrusher();
        OpenGiftPopup(true);
        return true;
    }
    if (n == tutorial->BombLevel() && !tutorial->ExploadHadGet()) {
        tutorial->SendExpload();
        OpenGiftPopup(false);
        return true;
    }
    return false;
}

void InitScript::OpenGiftPopup(bool crusher) {
    PlayClip("click");
    IPopupScreen* screen = IPopupScreen::instance;
    if (!screen) {
        Log("InitScript: no map screen, tutorial gift popup not opened");
        return;
    }
    // Captures a handle instead of this, so a popup that opens after the wallet is gone finds null
    // and does nothing.
    screen->OpenPopupByPath(kGiftPopup, [self = handle<InitScript>(), crusher](engine::GameObject& popup) {
        InitScript* wallet = self.get();
        auto* pop = popup.GetComponent<ITurorialGiftPanelPop>();
        if (!wallet || !pop) return;
        if (crusher) {
            wallet->CrusherOnOpen(*pop);
        } else {
            wallet->BombOnOpen(*pop);
        }
    });
}

void InitScript::BombOnOpen(ITurorialGiftPanelPop& pop) {
    if (ITutorialGifts* tutorial = ITutorialGifts::instance) pop.initPanel(tutorial->BombLevel());
}

void InitScript::CrusherOnOpen(ITurorialGiftPanelPop& pop) {
    if (ITutorialGifts* tutorial = ITutorialGifts::instance) pop.initPanel(tutorial->CrusherLevel());
}

void InitScript::fivePanel() {
    if (LevelManager::GetGameStatus() != GameState::Map) return;
    // NOTE: the daily reward of this entry leads on to the wheel, the sale and the start menu by
    // itself; a gift, wheel or sale opened now would stack over it. The gift waits for the next entry.
    if (DailyShowing()) {
        Log("InitScript: the daily reward is showing, the map step waits for the next entry");
        return;
    }
    const int n = engine().prefs().GetInt(PrefKeys::NextLevel, 1);
    Log("IOnLevelReached next_level :" + std::to_string(n));
    if (OfferTutorialGift(n)) return;
    // Drawn before the level test, so an entry at any level uses up one number of the game's
    // random sequence once it gets here; moving the draw inside the branch would shift later
    // results.
    const int r = engine().random().game.Range(1, 3);
    // Levels 5, 10 and 15 pass, 7 does not; the lower bound keeps out 0, which is also divisible
    // by five.
    if (n >= 5 && n % 5 == 0) {
        // Runs when the wheel or sale closes, so it goes through ShowMenuPlay, which checks the
        // game state again at that moment.
        auto showMenu = [self = handle<InitScript>()] {
            if (InitScript* wallet = self.get()) wallet->ShowMenuPlay(true);
        };
        if (r == 1) {
            IBonusSpin* spin = IBonusSpin::instance;
            if (!spin) {
                Log("InitScript: no bonus spin, the start menu opens");
                ShowMenuPlay(true);
                return;
            }
            const int c = spin->checkSpinChance();
            // A result of 1 opens the wheel outright, any other value up to 4 needs a loaded
            // advert, and 5 or more never opens it. For example, 3 without an advert falls through
            // to the start menu.
            if (c == 1 || (c <= 4 && spin->SpinAdsIsLoaded())) {
                spin->SetCloseAction(showMenu);
                spin->ShowPanel();
                return;
            }
            ShowMenuPlay(true);
            return;
        }
        IPopupScreen* screen = IPopupScreen::instance;
        // The template is checked beforehand because the start menu hangs on the popup's close; a
        // popup that could not be created would end the sequence with no menu.
        if (!screen || !engine().HasTemplate(kSalePopup)) {
            Log("InitScript: no sale popup, the start menu opens");
            ShowMenuPlay(true);
            return;
        }
        screen->OpenPopupByPath(kSalePopup, [showMenu](engine::GameObject& popup) {
            if (IPopupScreen* s = IPopupScreen::instance) s->AddOnClose(popup, showMenu);
        });
        return;
    }
    if (!MenuShowing()) ShowMenuPlay(true);
}

}  // namespace Zestora::Scripts::Core
