/*
 * Decides when a level is won or lost, plays the winning bonus, stores the result and shows the
 * closing popups. CheckWinLose writes PreWinAnimations, whose entry action starts
 * PreWinAnimationsCor; that runs PreWinLoop, which turns moves left into special pieces and sets
 * them off, then calls StoreLevelResult and enters Win. WinCoinRebate must run before
 * WinDoSomething, since it sets showCoinAnim and the popup's coin text. A press sets skipWin,
 * which the bonus polls between waits and trades for a lump of points. Pieces and trails are held
 * by handle through the waits, as they can vanish meanwhile.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiText.h"
#include "engine/task/Waits.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/core/IAnalyticsManager.h"
#include "zestora/core/ICoinEffect.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/items/Item.h"
#include "zestora/items/itemTimeBomb.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/TrailEffect.h"
#include "zestora/system/MenuReference.h"

namespace Zestora::Scripts::Core {

using engine::Log;
using Items::ItemsTypes;

namespace {

constexpr int kMaxBonusTrails = 5;
// The specials there when the bonus firing starts, then those it made.
constexpr int kBonusFiringRounds = 2;

// A null root, a missing child or a child without a label leaves everything as it is, so callers
// may pass a popup that was not found.
void SetText(engine::GameObject* root, std::string_view path, const std::string& text) {
    engine::GameObject* object = root ? root->Find(path) : nullptr;
    if (!object) return;
    if (auto* label = object->GetComponent<engine::UiText>()) label->text = text;
}

ItemsTypes RandomStriped(engine::Random& random) {
    return random.Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPED : ItemsTypes::HORIZONTAL_STRIPED;
}

}  // namespace

// An exhausted limit decides the level at once by the total target. With limit left, a win also
// waits until WaitForMoveOut is false; failing that, the sublevel's target and the time bombs are
// checked.
void LevelManager::CheckWinLose() {
    bool win = false;
    bool lose = false;
    if (levelData.limit <= 0) {
        // A limit that sank below zero is raised to 0, so that later additions count in full: -2
        // plus 5 would give 3 instead of 5.
        levelData.limit = 0;
        win = levelData.IsTotalTargetReached();
        lose = !win;
        gameStatus(win ? GameState::PreWinAnimations : GameState::PreFailed);
    } else if (levelData.IsTotalTargetReached() && !levelData.WaitForMoveOut()) {
        win = true;
        gameStatus(GameState::PreWinAnimations);
    } else {
        if (levelData.IsTargetReachedSublevel() && levelData.fields.size() >= 2)
            gameStatus(GameState::ChangeSubLevel);
        if (AnyTimeBombRanOut()) (THIS ? THIS : this)->gameStatus(GameState::BombFailed);
    }
    if ((win || lose) && DebugSettings.AI) {
        Log(std::string(win ? "win " : "lose ") + " score " + std::to_string(Score) + " stars " +
            std::to_string(stars) + " moves/time rest " + std::to_string(levelData.limit));
        RestartLevel();
    }
}

// Looks through all field boards, not just the active one; a bomb counts only if its component is
// active and enabled and its timer has run down to 0 or less.
bool LevelManager::AnyTimeBombRanOut() const {
    for (const auto& ref : fieldBoards) {
        const FieldBoard* board = ref.get();
        if (!board) continue;
        for (const Item* piece : board->GetItems(false, nullptr, false))
            if (const auto* bomb = piece->gameObject().GetComponent<Items::itemTimeBomb>();
                bomb && bomb->isActiveAndEnabled() && bomb->timer <= 0)
                return true;
    }
    return false;
}

// Each check builds on the one before, so one call can climb several stars and none is taken away.
// With thresholds 100, 200 and 300, a Score of 250 goes from 0 stars to 1 and then 2.
void LevelManager::CheckStars() {
    if (Score >= levelData.star1 && stars <= 0) stars = 1;
    if (Score >= levelData.star2 && stars <= 1) stars = 2;
    if (Score >= levelData.star3 && stars <= 2) stars = 3;
}

engine::Task LevelManager::PreWinAnimationsCor() {
    const double started = engine().clock().time();
    engine::GameObject* canvas = Level ? Level->Find("Canvas") : nullptr;
    if (engine::GameObject* hint =
            engine().Instantiate("Templates/TapToSkip", canvas ? &canvas->transform() : nullptr))
        tapToSkip = hint->handle();
    // Gives back one life for the win, up to CapOfLife, unless losingLifeEveryGame is set.
    if (InitScript* wallet = InitScript::Instance) {
        if (!wallet->losingLifeEveryGame && InitScript::lifes() < wallet->CapOfLife) wallet->AddLife(1);
    }
    if (engine::GameObject* word = CompleteWord.get()) word->SetActive(true);
    // Taken before the bonus, which lowers levelData.limit; the skip award below needs the
    // starting value. Twelve moves left count as 5.
    const int limit = std::clamp(levelData.limit, 0, kMaxBonusTrails);
    if (!skipWin) co_await PreWinLoop(limit);
    // Tested again, as a press during PreWinLoop ends it early. The award adds to what the bonus
    // has scored so far: limit 3, a draw of 1000 and 4 colours give 750 points. The stars are then
    // counted anew.
    if (skipWin) {
        // Division by the colour count; a level without colours counts as one.
        Score += limit * engine().random().game.Range(500, 3000) / std::max(1, levelData.colorLimit);
        CheckStars();
        skipWin = false;
        if (engine::GameObject* hint = tapToSkip.get()) hint->Destroy();
    }
    StoreLevelResult();
    char took[64];
    std::snprintf(took, sizeof took, "LevelManager: bonus sequence took %.2f s",
                  engine().clock().time() - started);
    Log(took);
    CrosssceneData::win = true;
    gameStatus(GameState::Win);
}

void LevelManager::StoreLevelResult() {
    engine::Prefs& prefs = engine().prefs();
    const std::string starsKey = PrefKeys::LevelStars(currentLevel);
    const int storedStars = prefs.GetInt(starsKey, 0);
    // Only the improvement goes to the total: 1 stored star and 3 now add 2, and a weaker replay
    // changes neither key.
    if (storedStars < stars) {
        const int gained = std::max(0, stars - storedStars);
        prefs.SetInt(PrefKeys::TotalStar, prefs.GetInt(PrefKeys::TotalStar, 0) + gained);
        Log("addTotalStar:" + std::to_string(gained));
        prefs.SetInt(starsKey, stars);
    }
    const std::string scoreKey = PrefKeys::LevelScore(currentLevel);
    const int storedScore = prefs.GetInt(scoreKey, 0);
    WinCoinRebate(storedScore);
    if (Score > storedScore) prefs.SetInt(scoreKey, Score);
    // Winning the furthest level opens the next, so level 7 with ReachedLevel 7 stores 8, while a
    // replay of level 3 leaves it.
    if (currentLevel >= prefs.GetInt(PrefKeys::ReachedLevel, 0))
        prefs.SetInt(PrefKeys::ReachedLevel, currentLevel + 1);
    prefs.Save();
    if (engine().app().isEditor())
        Log("Level " + std::to_string(currentLevel) + " score " + std::to_string(Score) + " stars " +
            std::to_string(stars));
}

engine::Task LevelManager::PreWinLoop(int limit) {
    FieldBoard* board = field();
    if (!board) co_return;
    // A timed level asks for five pieces whatever time is left; a moves level asks for one per
    // remaining move, five at most.
    const int count = levelData.limitType == Level::LIMIT::TIME ? kMaxBonusTrails : limit;
    std::vector<Ref<Item>> picked;
    for (Item* piece : board->GetRandomItems(count)) picked.push_back(piece->handle<Item>());
    std::vector<ObjectRef> trails;
    // Spends the move even if the piece has vanished on the way; a piece still active turns into a
    // randomly chosen striped one.
    auto onArrive = [this](Item* piece) {
        if (levelData.limitType == Level::LIMIT::MOVES) levelData.limit -= 1;
        if (piece && piece->gameObject().activeInHierarchy()) {
            piece->NextType(RandomStriped(engine().random().game));
            piece->ChangeType({}, true, true);
        }
    };
    for (const Ref<Item>& ref : picked) {
        Item* piece = ref.get();
        if (!piece) continue;
        engine::GameObject* trail = engine().Instantiate(winTrail);
        Level::TrailEffect* effect = trail ? trail->GetComponent<Level::TrailEffect>() : nullptr;
        if (effect) {
            if (engine::GameObject* from = movesTransform.get())
                trail->transform().position(from->transform().position());
            effect->target = ref;
            trails.push_back(trail->handle());
            effect->StartAnim(onArrive);
        } else {
            // Without the trail effect the piece turns at once, so the bonus is not lost.
            if (trail) trail->Destroy();
            onArrive(piece);
        }
        if (skipWin) co_return;
        co_await engine::Seconds(0.3f);
    }
    if (!trails.empty()) {
        // A trail handle turns empty when its object is gone, so this waits for the last trail to
        // finish. `trails` lives in the coroutine frame, which the capture by reference relies on.
        co_await engine::Until([this, &trails] {
            return skipWin ||
                   std::none_of(trails.begin(), trails.end(), [](const ObjectRef& t) { return bool(t); });
        });
        if (skipWin) co_return;
    }
    // Drops what the trails did not use up: 12 moves minus 5 trails leaves 7, and a timed level
    // may still have seconds.
    levelData.limit = 0;
    // NOTE: on a level of two or three colours every blast leaves runs that make new special
    // pieces, which set off more: fired until none were left, the sequence never ended. The
    // special pieces on the board when the firing starts go off, then once those the bonus made
    // meanwhile, and then the sequence ends; what the last round makes stays on the board.
    for (int round = 0; round < kBonusFiringRounds && field(); ++round) {
        std::vector<Ref<Item>> specials;
        for (Item* piece : field()->GetAllExtaItems()) specials.push_back(piece->handle<Item>());
        if (specials.empty()) break;
        for (const Ref<Item>& ref : specials) {
            if (GameStatus == GameState::Win) break;
            Item* special = ref.get();
            // An earlier blast may have removed this piece or begun to destroy it.
            if (!special || special->destroying || !field()) continue;
            FireBonusSpecial(*special);
            // Written straight to the field, so no release task starts as it would with
            // DragBlocked(true); the loop after the last FindMatches waits until this lock is
            // cleared.
            dragBlocked = true;
            if (skipWin) co_return;
            co_await engine::Seconds(0.1f);
            FindMatches();
        }
        if (skipWin) co_return;
        // The board must settle before the next round collects the specials made by this one.
        co_await engine::While([this] { return findMatchesStarted; });
        if (GameStatus == GameState::Win) break;
    }
    FindMatches();
    while (dragBlocked) {
        if (skipWin) co_return;
        co_await engine::FixedStep{};
    }
    if (skipWin) co_return;
    co_await engine::Seconds(0.1f);
    System::MenuReference* menus = System::MenuReference::THIS;
    engine::GameObject* banner = menus ? menus->PreCompleteBanner.get() : nullptr;
    if (banner) banner->SetActive(true);
    co_await engine::Seconds(0.5f);
    if (banner && menus && menus->PreCompleteBanner) banner->SetActive(false);
}

void LevelManager::FireBonusSpecial(Item& special) {
    std::vector<Item*> partner;
    if (special.currentType == ItemsTypes::MULTICOLOR && field()) partner = field()->GetRandomItems(1);
    // A colour bomb without a partner takes the same way as the other specials, so it still goes
    // off.
    if (partner.empty()) {
        special.DestroyItem(false, true, nullptr, false, false);
    } else {
        special.Check(&special, partner.front());
    }
}

void LevelManager::WinCoinRebate(int hisScore) {
    Log("WinCoinRebate hisScore:" + std::to_string(hisScore));
    System::MenuReference* menus = System::MenuReference::THIS;
    engine::GameObject* popup = menus ? menus->MenuComplete.get() : nullptr;
    InitScript* wallet = InitScript::Instance;
    // With no earlier score the win pays WinRebateCoin, or 0 without a wallet. showCoinAnim tells
    // WinDoSomething later whether to fly coins.
    if (hisScore <= 0) {
        showCoinAnim = true;
        const int coins = wallet ? wallet->WinRebateCoin : 0;
        if (wallet) wallet->AddGems(coins);
        Log("============ gems = =====:" + std::to_string(engine().prefs().GetInt(PrefKeys::Gems, 0)));
        SetText(popup, "Image/WinGetCoinText", "Win Get " + std::to_string(coins) + " Coins!");
    } else {
        showCoinAnim = false;
        SetText(popup, "Image/WinGetCoinText", "You've already played this level，0 coins");
    }
}

void LevelManager::WinDoSomething() {
    System::MenuReference* menus = System::MenuReference::THIS;
    engine::GameObject* popup = menus ? menus->MenuComplete.get() : nullptr;
    if (popup) popup->SetActive(true);
    PlaySound("complete2");
    // NOTE: the pill shows the real balance; hiding balances of 20 and below as 0 told a player
    // holding 15 gems they had none.
    SetText(popup, "Gems/Image/Gems", std::to_string(InitScript::Gems));
    ICoinEffect* coins = ICoinEffect::instance;
    engine::GameObject* from = popup ? popup->Find("Image/CoinIcon") : nullptr;
    engine::GameObject* to = popup ? popup->Find("Image/CoinAnimEnd") : nullptr;
    if (showCoinAnim && coins && from && to) {
        // The flight can outlast this call, so the popup is kept by handle; the balance text is
        // refreshed when the callback reports 1.
        coins->PlayByCondition(*from, *to, *popup, 8, [target = popup->handle()](int arrived) {
            if (arrived == 1) SetText(target.get(), "Gems/Image/Gems", std::to_string(InitScript::Gems));
        });
    }
    OnWin.Raise();
    if (engine().app().isEditor()) return;
    currentLevel = ReadOpenLevel(1);
    if (IAnalyticsManager* analytics = IAnalyticsManager::instance) {
        analytics->WinLevel(currentLevel);
    } else {
        Log("LevelManager: no analytics manager, WinLevel skipped");
    }
}

void LevelManager::LostDoSomething() {
    System::MenuReference* menus = System::MenuReference::THIS;
    if (engine::GameObject* popup = menus ? menus->MenuFailed.get() : nullptr) popup->SetActive(true);
    OnLose.Raise();
}

void LevelManager::TestRebateAnim() {
    System::MenuReference* menus = System::MenuReference::THIS;
    engine::GameObject* popup = menus ? menus->MenuComplete.get() : nullptr;
    ICoinEffect* coins = ICoinEffect::instance;
    engine::GameObject* from = popup ? popup->Find("Image/CoinIcon") : nullptr;
    engine::GameObject* to = popup ? popup->Find("Image/CoinAnimEnd") : nullptr;
    if (coins && from && to) coins->PlayByCondition(*from, *to, *popup, 8, [](int) {});
}

void LevelManager::ShowPopupScore(int value, engine::Vector3 pos, int color) {
    if (!showPopupScores) return;
    engine::GameObject* parent = engine().Find("CanvasScore");
    engine::GameObject* popup = engine().Instantiate(popupScore);
    if (!popup) return;
    popup->transform().position(pos);
    popup->transform().rotation(0);
    if (auto* label = popup->GetComponentInChildren<engine::UiText>(true)) {
        label->text = std::to_string(value);
        // A colour index outside the list keeps the template's colours; the outline list may be
        // shorter and is checked on its own.
        if (color >= 0 && color < static_cast<int>(scoresColors.size())) {
            label->color = scoresColors[static_cast<std::size_t>(color)];
            if (color < static_cast<int>(scoresColorsOutline.size()))
                label->outlineColor = scoresColorsOutline[static_cast<std::size_t>(color)];
        }
    }
    if (parent) popup->transform().SetParent(&parent->transform(), true);
    popup->transform().localScale(engine::Vector3::one() * (1.0f / 1.5f));
    engine().tweens().DelayedCall(0.3f, [target = popup->handle()] {
        if (engine::GameObject* p = target.get()) p->Destroy();
    });
}

engine::Task LevelManager::TimedLevelCountdown() {
    // The framework's clock of timed levels: one second at a time while a level is on.
    for (;;) {
        co_await engine::Seconds(1.0f);
        // The wait runs in all states; a second counts only if the game is in Playing on a timed
        // level when it ends.
        if (GameStatus == GameState::Map) continue;
        if (GameStatus != GameState::Playing || levelData.limitType != Level::LIMIT::TIME) continue;
        levelData.limit -= 1;
        ++countdownTicks;
        // While the board is locked the limit can sink below 0; CheckWinLose evens that out when
        // it next runs.
        if (!dragBlocked) CheckWinLose();
    }
}

}  // namespace Zestora::Scripts::Core
