/*
 * Turns the animation triggers recorded on a piece into timed effects and draws the piece with
 * them. Update first reads new triggers, which start ages at 0, then advances the running ages;
 * Draw derives radius, offset, opacity and overlays from those ages. A negative age means the
 * effect is not playing. The piece and field are held through handles, so both are looked up again
 * on use and may be gone.
 */
#include "zestora/view/ItemView.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/Item.h"
#include "zestora/items/itemTimeBomb.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"
#include "zestora/view/ParticleBurst.h"
#include "zestora/view/PieceKinds.h"
#include "zestora/view/PiecePalette.h"

namespace Zestora::Scripts::View {
namespace {

using engine::Color;
using engine::Vector2;
using Items::Item;

constexpr float kPopSeconds = 0.22f;
constexpr float kLandSeconds = 0.2f;
constexpr float kDirectionSeconds = 1.0f;

// The field's squares as a world rectangle: pieces entering from above appear from its edge.
engine::Rect FieldRect(const Level::FieldBoard& field) {
    const float w = Level::FieldBoard::SquareWidth();
    const Vector2 at = field.transform().position().xy();
    const float width = static_cast<float>(field.maxCols()) * w;
    const float height = static_cast<float>(field.maxRows()) * w;
    // The field's origin is the centre of its top left square, hence the half squares. Three rows
    // at y = 0 span from -2.5w to 0.5w.
    return {at.x - w / 2, at.y + w / 2 - height, width, height};
}

}  // namespace

void ItemView::Awake() {
    sortingOrder = kSortingOrder;
    if (Item* piece = gameObject().GetComponent<Item>()) item_ = piece->handle<Item>();
    // The field is looked up only here, from the direct parent; without one the piece is drawn
    // unclipped.
    if (engine::Transform* parent = transform().parent())
        if (auto* field = parent->gameObject().GetComponent<Level::FieldBoard>())
            field_ = field->handle<Level::FieldBoard>();
}

Item* ItemView::item() const {
    return item_.get();
}

void ItemView::Update() {
    ReadTriggers();
    const float dt = engine().clock().deltaTime();
    for (float* age : {&destroyAge_, &landAge_, &popAge_, &hintAge_, &directionAge_})
        if (*age >= 0) *age += dt;
    if (hintAge_ >= 0) hintPulsed_ += dt;
    // Finished effects go back to -1, but destroyAge_ does not: a reset would bring the shrunken
    // piece back at full size.
    if (landAge_ > kLandSeconds) landAge_ = -1;
    if (popAge_ > kPopSeconds) popAge_ = -1;
    if (directionAge_ > kDirectionSeconds) directionAge_ = -1;
    // The hint shows until the player moves or it has been seen long enough.
    const auto* controller = Core::LevelManager::THIS;
    if (hintAge_ > kHintSeconds || (hintAge_ >= 0 && controller && controller->MoveID() != hintMove_))
        hintAge_ = -1;
    if (destroyAge_ >= 0 && !particlesDone_) SpawnParticles();
}

void ItemView::ReadTriggers() {
    Item* piece = item();
    if (!piece) return;
    const auto& triggers = piece->anim.triggers;
    // A list shorter than the count already read was cleared, so reading starts over from its
    // first entry.
    if (triggers.size() < seenTriggers_) seenTriggers_ = 0;
    for (; seenTriggers_ < triggers.size(); ++seenTriggers_) OnTrigger(triggers[seenTriggers_]);
    // While this flag stays set, the hint starts again on the frame after it ends.
    if (piece->anim.GetBool("package_idle") && hintAge_ < 0) OnTrigger("tip");
}

void ItemView::OnTrigger(const std::string& name) {
    if (name == "destroy" || name == "disappear") {
        // A second removal trigger must not restart the shrink, whereas the other effects restart
        // on each trigger.
        if (destroyAge_ < 0) destroyAge_ = 0;
    } else if (name == "land") {
        landAge_ = 0;
    } else if (name == "change" || name == "bonus") {
        popAge_ = 0;
    } else if (name == "tip") {
        hintAge_ = 0;
        if (const auto* controller = Core::LevelManager::THIS) {
            // Only a new move clears the pulse time. A hint repeated on the same move keeps adding
            // to it, so pulsing stops after kHintPulseSeconds in total.
            if (controller->MoveID() != hintMove_) hintPulsed_ = 0;
            hintMove_ = controller->MoveID();
        }
    } else if (name == "direction") {
        directionAge_ = 0;
    }
}

void ItemView::SpawnParticles() {
    // Set before the piece is checked, so the burst is attempted once.
    particlesDone_ = true;
    const Item* piece = item();
    if (!piece) return;
    const Color color = piece->currentType == Items::ItemsTypes::INGREDIENT
                            ? Color::Rgb(0xd9a45b)
                            : PiecePalette::Body(piece->color);
    ParticleBurst::Spawn(gameObject().scene(), transform().position().xy(), color, 7,
                         Level::FieldBoard::SquareWidth() * 2.6f);
}

void ItemView::Draw(engine::DrawList& list, const engine::Graphics&) {
    const Item* piece = item();
    if (!piece) return;
    const float w = Level::FieldBoard::SquareWidth();
    const engine::Vector3 scale = transform().lossyScale();
    // Averages the absolute scales, so a mirrored piece keeps a positive radius: scale (1, 0.5)
    // gives 0.3w.
    float r = w * kRadiusShare * (std::abs(scale.x) + std::abs(scale.y)) / 2;
    Vector2 at = transform().position().xy();
    float alpha = 1;
    if (destroyAge_ >= 0) {
        const float t = engine::Clamp01(destroyAge_ / Item::kDestroySeconds);
        // Swells very slightly, then shrinks: the factor is 0.84 at t = 0.5 and 0.18 at t = 1.
        r *= 1 + 0.18f * t - 1.0f * t * t;
        alpha = 1 - 0.7f * t;
        // Leaving early is possible here because the clip is not set yet; a return further down
        // would have to reset it first.
        if (r <= 0.01f) return;
    }
    if (popAge_ >= 0) r *= 1 + 0.28f * std::sin(engine::kPi * popAge_ / kPopSeconds);
    if (landAge_ >= 0) at.y -= 0.06f * w * std::sin(engine::kPi * landAge_ / kLandSeconds);

    engine::DrawSettings settings = list.settings();
    if (const Level::FieldBoard* field = field_.get()) settings.clip = FieldRect(*field);
    list.settings(settings);
    if (hintAge_ >= 0) {
        // Once the pulse time is used up the value stays at 1, giving a steady halo at its
        // largest.
        const float pulse = hintPulsed_ < kHintPulseSeconds
                                ? 0.5f + 0.5f * std::sin(hintAge_ * 2 * engine::kPi * 1.4f)
                                : 1.0f;
        // Drawn before the piece so that the halo lies behind it.
        list.FillCircle(at, r * (1.25f + 0.12f * pulse), PiecePalette::kHint.WithAlpha(0.25f + 0.3f * pulse));
        r *= 1 + 0.07f * pulse;
    }
    DrawKind(list, at, r, alpha);
    if (destroyAge_ >= 0 && destroyAge_ < 0.1f)
        list.FillCircle(at, r * 0.9f, Color::White().WithAlpha(0.6f * (1 - destroyAge_ / 0.1f)));
    if (directionAge_ >= 0 && piece->square) {
        const Vector2 d = piece->square->direction.Normalized();
        const float fade = 1 - directionAge_ / kDirectionSeconds;
        const Vector2 tip = at + d * (w * 0.45f);
        const Vector2 side{-d.y, d.x};
        const Vector2 arrow[] = {d * (w * 0.18f), side * (w * 0.16f), -side * (w * 0.16f)};
        list.Line(at - d * (w * 0.2f), tip, w * 0.07f, Color::White().WithAlpha(0.9f * fade));
        list.FillPolygon(tip, arrow, Color::White().WithAlpha(0.9f * fade));
    }
    // The clip must not stay on the list, or later drawing would be cut to this field.
    settings.clip.reset();
    list.settings(settings);
}

void ItemView::DrawKind(engine::DrawList& list, Vector2 at, float r, float alpha) const {
    const Item* piece = item();
    // The timer stays -1 unless the piece is a time bomb with its component.
    PieceLook look{piece->currentType, piece->color, -1};
    if (look.type == Items::ItemsTypes::TimeBomb)
        if (const auto* bomb = piece->gameObject().GetComponent<Items::itemTimeBomb>())
            look.timer = bomb->timer;
    PieceKinds::Draw(list, at, r, look, alpha);
}

}  // namespace Zestora::Scripts::View
