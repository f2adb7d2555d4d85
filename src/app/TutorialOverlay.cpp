/*
 * Builds the boost lesson: a dark layer over the level with copies of two boost buttons, a caption
 * and a pointing hand, plus the manager that runs it. BuildTutorialOverlay calls the smaller
 * builders, hands their results to the manager as handles, and then switches the overlay off until
 * the manager needs it. The copies take the exact places of the HUD buttons, and the manager knows
 * both sets so that it can swap them. Visibility depends on the canvas order, the hand's own
 * sorting order and the order of creation.
 */
#include "app/TutorialOverlay.h"

#include "app/GameHud.h"
#include "engine/Engine.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/ui/UiBuilders.h"
#include "engine/render/ui/UiCanvas.h"
#include "engine/render/ui/UiImage.h"
#include "engine/render/ui/UiRect.h"
#include "engine/render/ui/UiText.h"
#include "tavorin/tutorial/TavHandTutorial.h"
#include "tavorin/tutorial/TavTutorialManager.h"
#include "zestora/level/BoostIcon.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiPlace;
using Tavorin::Scripts::Tutorial::TavTutorialManager;
using Zestora::Scripts::Level::BoostType;

// Above the HUD (order 0), below the lifted pieces (8) and the hand (9); the menus draw at 10.
constexpr int kOverlayOrder = 6;
constexpr int kHandOrder = 9;
constexpr Color kSkin = Color::Rgb(0xffe0c2);
constexpr Color kSkinEdge = Color::Rgb(0x4a2a1a);

engine::ShapeRenderer& HandPart(GameObject& hand, const char* name, engine::Vector2 at, engine::Vector2 size,
                                float radius, Color color) {
    GameObject& part = hand.scene().CreateObject(name, &hand.transform());
    part.transform().localPosition({at.x, at.y, 0});
    // Every part gets the same turn, so the hand keeps its shape as long as the positions are
    // given in the unturned space of the parent.
    part.transform().localRotation(45);
    auto& shape = part.AddComponent<engine::ShapeRenderer>();
    shape.size = size;
    shape.cornerRadius = radius;
    shape.color = color;
    shape.sortingLayerName("UI");
    shape.sortingOrder = kHandOrder;
    return shape;
}

// A pointing hand drawn in the world: its fingertip is half a unit up and left of its place.
GameObject& BuildHand(GameObject& parent) {
    GameObject& hand = parent.scene().CreateObject("Hand", &parent.transform());
    // The outline comes from a larger dark copy behind each part. The finger is 0.22 by 0.62 and
    // its edge 0.29 by 0.69, which leaves a border of 0.035 on each side.
    constexpr float kEdge = 0.07f;
    const engine::Vector2 finger{-0.2f, 0.2f}, palm{0.12f, -0.12f}, thumb{0.2f, 0.12f};
    // The three edges come before the three fills. All six share one sorting order, so creating a
    // fill before the edges would let a dark shape cut across the skin where the parts overlap.
    HandPart(hand, "FingerEdge", finger, {0.22f + kEdge, 0.62f + kEdge}, 0.13f, kSkinEdge);
    HandPart(hand, "ThumbEdge", thumb, {0.18f + kEdge, 0.34f + kEdge}, 0.1f, kSkinEdge);
    HandPart(hand, "PalmEdge", palm, {0.56f + kEdge, 0.5f + kEdge}, 0.18f, kSkinEdge);
    // The turn of 45 degrees points the finger's long side up and left. Its tip is 0.31 from the
    // finger's centre, so it lands near (-0.42, 0.42) from the hand's place.
    HandPart(hand, "Finger", finger, {0.22f, 0.62f}, 0.11f, kSkin);
    HandPart(hand, "Thumb", thumb, {0.18f, 0.34f}, 0.09f, kSkin);
    HandPart(hand, "Palm", palm, {0.56f, 0.5f}, 0.16f, kSkin);
    hand.AddComponent<Tavorin::Scripts::Tutorial::TavHandTutorial>();
    return hand;
}

// The lesson's copy of a bar button, drawn above the darkening with a glow around it.
GameObject& BuildHighlighted(GameObject& overlay, BoostType type) {
    // The place is computed from the same bar values as the HUD's button, so the copy covers the
    // original and follows if the bar is moved.
    const UiPlace place{{0.5f, 0}, {86, 86}, {BoostBarX(type), kBoostBarY}};
    auto& button = BuildBoostButton(overlay, type, place);
    // The prefix keeps the copy's name apart from the HUD button's, so a search by name does not
    // confuse the two.
    button.gameObject().name("New" + button.gameObject().name());
    // BuildBoostButton has to put the BoostIcon on the button's own object; the click handler
    // below depends on finding it there.
    auto* icon = button.gameObject().GetComponent<Zestora::Scripts::Level::BoostIcon>();
    button.onClick.Add([h = icon->handle<Zestora::Scripts::Level::BoostIcon>()] {
        if (auto* b = h.get()) b->TurorialActivateBoost();
    });
    auto& glow = engine::CreateUiImage(button.gameObject(), "Glow", UiPlace{{0.5f, 0.5f}, {128, 128}},
                                       Color::Rgb(0xfff3a0, 0.7f));
    glow.shape = engine::UiShape::Ring;
    glow.ringThickness = 8;
    // The ring is 128 wide around a button of 86 and reaches 21 past each side. Without this it
    // would catch taps beside the button and on top of it.
    glow.raycastTarget = false;
    return button.gameObject();
}

// The caption sits between the boost bar and the board when the screen stands, and in the free
// space left of the board when it lies, where it covers no square.
class CaptionPlace : public engine::Component {
public:
    // Checked each frame, so the caption moves when the window is resized or turned. A canvas of
    // 960 by 540 puts it at the left; 540 by 960 puts it at the bottom, and so does a square one,
    // since the width must be greater.
    void Update() override {
        auto* rect = gameObject().GetComponent<engine::UiRect>();
        if (!rect) return;
        const engine::Rect canvas = engine().graphics().CanvasRect();
        if (canvas.w > canvas.h) {
            rect->Place({0, 0.5f}, {400, 72}, {240, 0});
        } else {
            rect->Place({0.5f, 0}, {400, 72}, {0, 176});
        }
    }
};

engine::UiText& BuildCaption(GameObject& overlay) {
    // The same place as the upright case in CaptionPlace, so on an upright screen the first update
    // moves nothing. Change both together.
    auto& panel = engine::CreateUiImage(overlay, "CaptionPanel", UiPlace{{0.5f, 0}, {400, 72}, {0, 176}},
                                        Color::Rgb(0x17123d, 0.92f));
    panel.cornerRadius = 26;
    panel.outlineColor = Color::Rgb(0xfff3a0);
    panel.outlineThickness = 3;
    panel.raycastTarget = false;
    panel.gameObject().AddComponent<CaptionPlace>();
    auto& text =
        engine::CreateUiText(panel.gameObject(), "Caption", UiPlace{{0.5f, 0.5f}, {380, 60}}, "", 40);
    text.bold = true;
    text.color = Color::Rgb(0xffe27a);
    text.outlineColor = Color::Rgb(0x3a1a00);
    text.raycastTarget = false;
    return text;
}

}  // namespace

void BuildTutorialOverlay(engine::Scene& scene, GameObject& levelRoot, GameObject& levelCanvas) {
    GameObject& overlay = scene.CreateObject("TavTutorial", &levelRoot.transform());
    overlay.AddComponent<engine::UiCanvas>().sortingOrder = kOverlayOrder;
    // The darkening lets taps through: the first tap on the board ends the lesson.
    auto& darken = engine::CreateUiImage(overlay, "Darken", UiPlace{}, Color::Rgb(0x070b1c, 0.78f));
    darken.gameObject().GetComponent<engine::UiRect>()->Stretch(-400);
    darken.raycastTarget = false;
    // Created after the darkening so that the copies are drawn over it and stay bright.
    GameObject& newBomb = BuildHighlighted(overlay, BoostType::Bomb);
    GameObject& newExpload = BuildHighlighted(overlay, BoostType::ExplodeArea);
    engine::UiText& caption = BuildCaption(overlay);
    GameObject& hand = BuildHand(overlay);

    // The manager gets an object of its own outside the overlay and the level root, so it keeps
    // running while either of them is inactive.
    auto& manager = scene.CreateObject("TavTutorialManager").AddComponent<TavTutorialManager>();
    manager.tutorial = overlay.handle();
    manager.Hand = hand.handle();
    manager.handTutorial = hand.GetComponent<Tavorin::Scripts::Tutorial::TavHandTutorial>()
                               ->handle<Tavorin::Scripts::Tutorial::TavHandTutorial>();
    manager.text = caption.handle<engine::UiText>();
    manager.newBomb = newBomb.handle();
    manager.newExpload = newExpload.handle();
    // The HUD buttons are optional: if the bar lacks one, its handle stays empty and the rest of
    // the lesson is still set up.
    if (GameObject* old = levelCanvas.Find("Boosts/Bomb")) manager.oldBomb = old->handle();
    if (GameObject* old = levelCanvas.Find("Boosts/ExplodeArea")) manager.oldExpload = old->handle();
    // Both copies are switched off separately from the overlay. Activating the overlay therefore
    // shows neither, and the manager can turn on the one its lesson is about.
    newBomb.SetActive(false);
    newExpload.SetActive(false);
    overlay.SetActive(false);
}

}  // namespace app
