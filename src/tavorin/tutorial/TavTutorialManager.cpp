/*
 * Runs a one-time boost lesson on two levels, with target_ telling where the hand points: first
 * the highlighted button, then a board square, then nothing. Check starts play and may open the
 * lesson, BoostClick moves it on to the square and lifts what is drawn there, and HideTavTutorial
 * lowers it again and restores the buttons. Update keeps the hand on its target while the overlay
 * is active. The static lists of picked pieces and squares link these steps, because lifting and
 * lowering find their renderers through them.
 */
#include "tavorin/tutorial/TavTutorialManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/UiCanvas.h"
#include "tavorin/tutorial/BlockerIntro.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/BoostIcon.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace Tavorin::Scripts::Tutorial {
namespace {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::Level::BoostType;

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

Zestora::Scripts::Level::BoostIcon* IconOf(engine::GameObject* object) {
    return object ? object->GetComponent<Zestora::Scripts::Level::BoostIcon>() : nullptr;
}

// The world point drawn where a widget's middle is drawn.
engine::Vector3 WorldAtWidget(engine::Engine& e, const engine::GameObject& widget) {
    // The point goes from canvas to screen to world. Without a frame or a main camera there is
    // nothing to convert, and a default vector comes back.
    const auto frame = engine::FindUiFrame(widget);
    const engine::Camera* camera = e.graphics().mainCamera;
    if (!frame || !camera) return {};
    const engine::Vector2 world =
        camera->ScreenToWorldPoint(e.graphics().CanvasToScreen(frame->CanvasCenter()));
    return {world.x, world.y, 0};
}

}  // namespace

void TavTutorialManager::ClearHighlighted() {
    items.clear();
    Squares.clear();
}

void TavTutorialManager::Awake() {
    ClearHighlighted();
}

void TavTutorialManager::OnEnable() {
    // The overlay stays hidden until a lesson shows it.
    SetActive(tutorial.get(), false);
}

void TavTutorialManager::OnDestroy() {
    ClearHighlighted();
}

int TavTutorialManager::LevelNum() const {
    const LevelManager* controller = LevelManager::THIS;
    // Level 0 means there is no level manager; it matches neither lesson level.
    return controller ? controller->levelData.levelNum : 0;
}

// Asks and marks in one call: the first call for a level stores 1 and returns false, and later
// calls return true while that mark is stored. Calling it just to look would use up the level's
// lesson.
bool TavTutorialManager::historyOpenedLevel(int Num) {
    const std::string key = kOpenedKey + std::to_string(Num);
    if (engine().prefs().GetInt(key, 0) != 0) return true;
    engine().prefs().SetInt(key, 1);
    return false;
}

void TavTutorialManager::Check() {
    // New blockers are introduced first; play starts once their popups are closed.
    BlockerIntro* intro = BlockerIntro::THIS;
    // When Show returns true, the callback carries on with the lessons. It holds a handle instead
    // of this, so a manager destroyed in the meantime is passed over.
    if (intro && intro->Show([self = handle<TavTutorialManager>()] {
            if (TavTutorialManager* manager = self.get()) manager->CheckLessons();
        }))
        return;
    CheckLessons();
}

void TavTutorialManager::CheckLessons() {
    LevelManager* controller = LevelManager::THIS;
    if (controller) controller->gameStatus(GameState::Playing);
    const int n = LevelNum();
    if (historyOpenedLevel(n)) return;
    // A lesson level opened without passing the map's gift step still has its
    // two boosts: the lesson must not send the player to the shop. The gift stays once only.
    if (n == CrusherLevel_) {
        SendCrusher();
        ShowLesson(newBomb.get(), oldBomb.get(), "Click Crusher!");
    }
    if (n == BombLevel_) {
        SendExpload();
        ShowLesson(newExpload.get(), oldExpload.get(), "Click Bomb!");
    }
}

void TavTutorialManager::ShowLesson(engine::GameObject* icon, engine::GameObject* normal,
                                    const char* caption) {
    // The target is set before PlaceHand, which reads it. A null icon leaves targetIcon_ empty,
    // and the hand then stays where it is.
    if (LevelManager* controller = LevelManager::THIS) controller->LockBoosts();
    SetActive(tutorial.get(), true);
    SetActive(icon, true);
    SetActive(normal, false);
    if (engine::UiText* label = text.get()) label->text = caption;
    target_ = Target::Icon;
    targetIcon_ = icon ? icon->handle() : engine::Handle<engine::GameObject>{};
    PlaceHand();
}

void TavTutorialManager::BoostClick() {
    const int n = LevelNum();
    LevelManager* controller = LevelManager::THIS;
    Zestora::Scripts::Level::FieldBoard* field = controller ? controller->field() : nullptr;
    Zestora::Scripts::Level::Square* square =
        field ? field->GetSquare(kSquareCol, kSquareRow, false) : nullptr;
    // The lists are rebuilt from the lesson's square before anything is lifted: ChangeLayerNum
    // walks items and ChangeSquareLayerNum walks Squares. If the square is not found, both stay
    // empty and target_ does not change.
    items.clear();
    Squares.clear();
    if (square) {
        if (square->item) items.push_back(square->item->handle<Zestora::Scripts::Items::Item>());
        Squares.push_back(square->handle<Zestora::Scripts::Level::Square>());
        target_ = Target::Square;
    }
    PlaceHand();
    // Both buttons return to their normal look, but only the one taught on this level is unlocked.
    // On level 11 just the piece is lifted; on level 12 the square is lifted along with its piece.
    RestoreIcon(newBomb.get(), oldBomb.get(), n == CrusherLevel_);
    if (n == CrusherLevel_) ChangeLayerNum(4);
    RestoreIcon(newExpload.get(), oldExpload.get(), n == BombLevel_);
    if (n == BombLevel_) ChangeSquareLayerNum(4);
}

void TavTutorialManager::HideTavTutorial() {
    // Read before the overlay is switched off, since OverlayActive looks at that same object and
    // the unlocking at the end depends on the answer.
    const bool wasShowing = OverlayActive();
    const int n = LevelNum();
    SetActive(tutorial.get(), false);
    target_ = Target::None;
    RestoreIcon(newBomb.get(), oldBomb.get(), n == CrusherLevel_);
    // Lowering must come before the lists are cleared, or the lifted renderers could no longer be
    // found. If no boost was tapped the lists are empty and nothing is lowered.
    if (n == CrusherLevel_) ChangeLayerNum(-4);
    RestoreIcon(newExpload.get(), oldExpload.get(), n == BombLevel_);
    if (n == BombLevel_) ChangeSquareLayerNum(-4);
    items.clear();
    Squares.clear();
    // A lesson left without choosing its boost would keep the other buttons locked for the
    // rest of the level; a chosen boost unlocks them itself once it is used.
    LevelManager* controller = LevelManager::THIS;
    if (wasShowing && controller && !controller->HasActivatedBoost()) controller->UnLockBoosts();
}

void TavTutorialManager::DisableTutorial() {
    HideTavTutorial();
    if (LevelManager* controller = LevelManager::THIS) controller->gameStatus(GameState::Playing);
}

void TavTutorialManager::RestoreIcon(engine::GameObject* highlighted, engine::GameObject* normal,
                                     bool unlock) {
    SetActive(highlighted, false);
    SetActive(normal, true);
    if (!unlock) return;
    if (auto* icon = IconOf(normal)) icon->UnLockBoost();
}

// A positive num raises the renderer and any other value lowers it. Lifting with 4 gives order 8
// in the UI layer. Lowering with -4 restores the saved values, or gives order 0 in the Default
// layer when none were saved.
void TavTutorialManager::Lift(engine::Renderer& renderer, int num) {
    if (num > 0) {
        saved_.push_back({renderer.handle<engine::Renderer>(), renderer.sortingLayer, renderer.sortingOrder});
        renderer.sortingLayerName("UI");
        renderer.sortingOrder = num + 4;
        return;
    }
    // Lowering puts back the renderer's own layer and order where it was lifted here: a piece
    // drawn at order 0 would sink under the tiles and the marks beneath it.
    for (auto it = saved_.begin(); it != saved_.end(); ++it) {
        // Entries are matched by the object their handle resolves to, so one whose renderer is
        // gone never matches.
        if (it->renderer.get() != &renderer) continue;
        renderer.sortingLayer = it->layer;
        renderer.sortingOrder = it->order;
        // Erasing invalidates the iterator, so the method returns at once instead of going on with
        // the loop.
        saved_.erase(it);
        return;
    }
    renderer.sortingLayerName("Default");
    renderer.sortingOrder = num + 4;
}

void TavTutorialManager::ChangeLayerNum(int num) {
    // Handles are resolved on each call, so a piece destroyed since it was picked is skipped.
    for (const auto& ref : items)
        if (Zestora::Scripts::Items::Item* piece = ref.get())
            for (engine::Renderer* r : piece->gameObject().GetComponentsInChildren<engine::Renderer>(true))
                Lift(*r, num);
}

void TavTutorialManager::ChangeSquareLayerNum(int num) {
    for (const auto& ref : Squares) {
        Zestora::Scripts::Level::Square* square = ref.get();
        if (!square) continue;
        if (square->item)
            for (engine::Renderer* r :
                 square->item->gameObject().GetComponentsInChildren<engine::Renderer>(true))
                Lift(*r, num);
        for (engine::Renderer* r : square->gameObject().GetComponentsInChildren<engine::Renderer>(true))
            Lift(*r, num);
    }
}

void TavTutorialManager::Update() {
    if (OverlayActive()) PlaceHand();
}

// The hand is placed again each frame while the lesson shows, so a turned or resized screen
// keeps it on its target.
void TavTutorialManager::PlaceHand() {
    engine::GameObject* hand = Hand.get();
    // A running sweep moves the hand itself, and placing it here as well would pull it off its
    // path.
    if (!hand || (handTutorial.get() && handTutorial.get()->sweeping())) return;
    engine::Vector3 at;
    if (target_ == Target::Icon && targetIcon_.get()) {
        at = WorldAtWidget(engine(), *targetIcon_.get());
    } else if (target_ == Target::Square && !Squares.empty() && Squares.front().get()) {
        at = Squares.front().get()->transform().position();
    } else {
        // With no target, or one that is gone, the hand keeps its last position.
        return;
    }
    // The hand sits half a unit right of and below the target, the same offset the sweep uses: a
    // target at (2, 3) puts it at (2.5, 2.5).
    hand->transform().position({at.x + 0.5f, at.y - 0.5f, 0});
}

bool TavTutorialManager::OverlayActive() const {
    const engine::GameObject* overlay = tutorial.get();
    return overlay && overlay->activeSelf();
}

bool TavTutorialManager::CrusherHadGet() {
    return engine().prefs().GetInt(kCrushGetKey, 0) != 0;
}

bool TavTutorialManager::ExploadHadGet() {
    return engine().prefs().GetInt(kExploadGetKey, 0) != 0;
}

void TavTutorialManager::SendCrusher() {
    // The gift depends on its own stored mark, not on the lesson's, so whichever caller comes
    // first gives it and later calls do nothing.
    if (!CrusherHadGet()) GiveTwo(kCrushGetKey, BoostType::Bomb);
}

void TavTutorialManager::SendExpload() {
    if (!ExploadHadGet()) GiveTwo(kExploadGetKey, BoostType::ExplodeArea);
}

// The mark and the boosts are saved together: a kill between them must neither lose the gift nor
// give it twice.
void TavTutorialManager::GiveTwo(const char* key, BoostType type) {
    engine().prefs().SetInt(key, 1);
    if (auto* wallet = Zestora::Scripts::Core::InitScript::Instance) wallet->BuyBoost(type, 0, 2);
    engine().prefs().Save();
}

}  // namespace Tavorin::Scripts::Tutorial
