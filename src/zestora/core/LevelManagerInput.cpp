// The controller's per-frame input: debug hotkeys, presses on the board (aimed boosts or the start
// of a drag) and releases.
#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Collider2D.h"
#include "engine/core/Physics2D.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "zestora/core/IBoostTutorial.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/level/BoostAnimation.h"
#include "zestora/level/BoostIcon.h"
#include "zestora/level/Square.h"
#include "zestora/system/MenuReference.h"

namespace Zestora::Scripts::Core {
namespace {

using Level::BoostType;

// Template paths of the two aimed-boost effects. SpawnBoostEffect also uses the path as the
// object's name when it has to create a bare one.
constexpr const char* kAreaExplosion = "Boosts/area_explosion";
constexpr const char* kSimpleExplosion = "Boosts/simple_explosion";
// Sorting orders of the boost effects: above everything when aimed at a block, among the pieces
// when aimed at a piece.
constexpr int kSquareEffectOrder = 100;
constexpr int kItemEffectOrder = 4;

// The two states in which the pointer acts on the board. The two boost checks test it again, since
// HandlePointer's own test is followed by a tutorial call and an event that may run other code.
bool BoardInput(GameState state) {
    return state == GameState::Playing || state == GameState::Tutorial;
}

// Gives None when no boost is armed, so callers compare types without testing the icon for null.
BoostType ActiveType(const LevelManager& controller) {
    const Level::BoostIcon* icon = controller.ActivatedBoost();
    return icon ? icon->type : BoostType::None;
}

void PlayClip(engine::Engine& engine, const char* clip) {
    if (const engine::AudioClip* c = engine.audio().FindClip(clip)) engine.audio().PlayOneShot(*c);
}

// The effect object of an aimed boost at `at`; it hits `square` when its animation ends. Without
// the effect content (headless runs) a bare effect object plays it out all the same.
void SpawnBoostEffect(engine::Engine& engine, const char* path, BoostType type, const engine::Transform& at,
                      Level::Square* square, int sortingOrder) {
    // Two fallbacks in a row: a missing template or a failed Instantiate gives an empty object,
    // and an object without a BoostAnimation gets one below. The square and type can therefore be
    // set in either case.
    engine::GameObject* object = engine.HasTemplate(path) ? engine.Instantiate(path) : nullptr;
    if (!object) object = &engine.activeScene().CreateObject(path);
    object->transform().position(at.position());
    object->transform().rotation(at.rotation());
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = sortingOrder;
    auto* effect = object->GetComponent<Level::BoostAnimation>();
    if (!effect) effect = &object->AddComponent<Level::BoostAnimation>();
    effect->square = square;
    effect->boostType = type;
}

// The topmost collider under the point on the piece layer or the default layer.
engine::Collider2D* TopOnBoard(const engine::Physics2D& physics, engine::Vector2 point) {
    engine::Collider2D* top = nullptr;
    for (engine::Collider2D* c : physics.OverlapPointAll(point)) {
        const std::string& layer = c->gameObject().layer();
        // Each match overwrites the one before, so the last one in the order of OverlapPointAll
        // counts as topmost. The result is null when neither layer is hit.
        if (layer == "Item" || layer == "Default") top = c;
    }
    return top;
}

}  // namespace

// The keys are tested independently, so two pressed in one frame both act, in the order written
// here. Back reacts to the release of its key, the others to the press.
void LevelManager::HandleHotkeys() {
    if (!DebugSettings.enableHotkeys) return;
    const engine::Input& input = engine().input();
    if (input.keyPressed(DebugSettings.Regen)) NoMatches();
    if (input.keyPressed(DebugSettings.Win)) {
        // A forced win needs at least one star: 0 becomes 1, while 3 already earned stay 3.
        stars = std::max(stars, 1);
        gameStatus(GameState::PreWinAnimations);
    }
    // Leaves one unit of the limit instead of switching to a losing state directly.
    if (input.keyPressed(DebugSettings.Lose)) levelData.limit = 1;
    if (input.keyPressed(DebugSettings.Restart)) {
        if (InitScript* wallet = InitScript::Instance) wallet->AddLife(1);
        RestartLevel();
    }
    if (input.keyPressed(DebugSettings.SubSwitch)) gameStatus(GameState::ChangeSubLevel);
    if (input.keyReleased(DebugSettings.Back)) {
        if (GameStatus == GameState::Map) {
            engine().app().Quit();
        } else if (GameStatus == GameState::Playing) {
            if (engine::GameObject* canvas = engine().activeScene().Find("CanvasGlobal"))
                if (engine::GameObject* pause = canvas->Find("MenuPause")) pause->SetActive(true);
        }
    }
}

// Turns the pointer position into a world point and handles one event per frame: a press comes
// before a release, and a release before a held second button. A press first records the touched
// piece, then offers the hit to the square check and after that to the piece check.
void LevelManager::HandlePointer() {
    if (!BoardInput(GameStatus)) return;
    const engine::Input& input = engine().input();
    const engine::Camera* camera = engine().graphics().mainCamera;
    // Without a main camera the raw pointer position serves as the world point.
    const engine::Vector2 point =
        camera ? camera->ScreenToWorldPoint(input.pointerPosition()) : input.pointerPosition();
    const engine::Physics2D& physics = engine().physics();
    if (input.pointerPressed()) {
        if (System::MenuReference* menus = System::MenuReference::THIS)
            if (engine::GameObject* shop = menus->BoostShop.get(); shop && shop->activeInHierarchy()) return;
        // A press that went down on a button or a popup belongs to the UI, not to the board.
        if (engine().graphics().ui().pressOnUi()) return;
        // The piece layer is queried on its own, because the topmost collider found below may
        // belong to a square or block that covers the piece.
        engine::Collider2D* onItem = physics.OverlapPoint(point, "Item");
        if (onItem) {
            Item* piece = onItem->gameObject().GetComponent<Item>();
            lastTouchedItem = piece ? piece->handle<Item>() : Ref<Item>{};
        }
        // The square check goes first. If it fires, it disarms the boost, so the piece check after
        // it no longer finds one to fire and a single press spends a single boost.
        if (engine::Collider2D* hit = TopOnBoard(physics, point)) {
            if (IBoostTutorial* tutorial = IBoostTutorial::instance) tutorial->HideTavTutorial();
            CheckSquareBoost(hit);
            // NOTE: `lastTouchedItem` outlives the press that found it; a press beside every piece
            // (an empty square, a block) must not aim at or drag a piece touched earlier.
            if (onItem) CheckItemBoost(hit);
        }
    } else if (input.pointerReleased()) {
        // The handle gives null if the piece was destroyed since the press, so there is nothing
        // left to stop. Otherwise both the drag flag and its direction are reset.
        if (Item* piece = lastTouchedItem.get()) {
            piece->dragThis = false;
            piece->switchDirection = {};
        }
    } else if (input.secondHeld()) {
        if (engine::Collider2D* onItem = physics.OverlapPoint(point, "Item"); onItem && itemChanger)
            itemChanger(onItem->gameObject().GetComponent<Item>());
    }
}

// Fires an armed boost at a square that holds sub-squares. The touched square is recorded before
// any condition is tested, so it is updated without a boost too, and cleared when the hit is no
// square.
void LevelManager::CheckSquareBoost(engine::Collider2D* hit) {
    Square* square = hit ? hit->gameObject().GetComponent<Square>() : nullptr;
    lastTouchedSquare = square ? square->handle<Square>() : Ref<Square>{};
    // A square without sub-squares is left alone here, which keeps the boost armed for the piece
    // check. A running tutorial also blocks aiming at blocks.
    if (!square || square->subSquares.empty() || !activatedBoost.get() || tutorialTime || dragBlocked ||
        !BoardInput(GameStatus))
        return;
    OnStartPlay.Raise();
    tutorialTime = false;
    const BoostType type = ActiveType(*this);
    if (type == BoostType::ExplodeArea) {
        PlayClip(engine(), "boostBomb");
        SpawnBoostEffect(engine(), kAreaExplosion, type, square->transform(), square, kSquareEffectOrder);
    } else if (type == BoostType::Bomb) {
        PlayClip(engine(), "boostColorReplace");
        SpawnBoostEffect(engine(), kSimpleExplosion, type, square->transform(), square, kSquareEffectOrder);
    } else {
        return;
    }
    // Reached only when an effect was spawned; the other boost types return above and stay armed.
    ActivatedBoost(nullptr);
}

// Works on `lastTouchedItem` rather than on the hit, and either fires the armed boost at that
// piece or starts dragging it.
void LevelManager::CheckItemBoost(engine::Collider2D* /*hit*/) {
    Item* piece = lastTouchedItem.get();
    // During the tutorial only pieces marked as usable react.
    if (!piece || (tutorialTime && !piece->tutorialUsableItem)) return;
    if (dragBlocked || !BoardInput(GameStatus)) return;
    OnStartPlay.Raise();
    tutorialTime = false;
    const BoostType type = ActiveType(*this);
    // A MULTICOLOR or INGREDIENT piece cannot be the target: the boost stays armed and the press
    // goes on to the drag code below.
    const bool explodable = piece->currentType != Items::ItemsTypes::MULTICOLOR &&
                            piece->currentType != Items::ItemsTypes::INGREDIENT;
    if (explodable && (type == BoostType::ExplodeArea || type == BoostType::Bomb)) {
        const bool area = type == BoostType::ExplodeArea;
        PlayClip(engine(), area ? "boostBomb" : "boostColorReplace");
        SpawnBoostEffect(engine(), area ? kAreaExplosion : kSimpleExplosion, type, piece->transform(),
                         piece->square, kItemEffectOrder);
        ActivatedBoost(nullptr);
        return;
    }
    if (piece->square && piece->square->GetSubSquare()->CanGoOut()) {
        piece->dragThis = true;
        piece->ResumeUpdate();
        // The drag is measured from this press, so the start point is taken now and the offset
        // from an earlier drag is cleared.
        piece->mousePos = piece->GetMousePosition();
        piece->deltaPos = {};
    }
}

}  // namespace Zestora::Scripts::Core
