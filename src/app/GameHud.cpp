/*
 * Builds the HUD of a level out of plain shapes and text: the top bar, the score row, the boost
 * bar, the hidden banner words and the level settings. BuildGameHud calls one builder per part;
 * most of these make their widgets, add a view component and give it handles to the widgets it
 * works with. The LevelManager receives handles to the boost icons and the words, which is how the
 * game logic reaches them. BoostBarX and BuildBoostButton can also be called from outside this
 * file.
 */
#include "app/GameHud.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/LevelSettings.h"
#include "engine/render/ui/UiBuilders.h"
#include "zestora/core/LevelManager.h"
#include "zestora/level/BoostIcon.h"
#include "zestora/level/ProgressBarScript.h"
#include "zestora/view/BannerView.h"
#include "zestora/view/BoostIconView.h"
#include "zestora/view/MovesLabel.h"
#include "zestora/view/PauseButton.h"
#include "zestora/view/ScoreBarView.h"
#include "zestora/view/TargetGUIGroup.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiPlace;
using Zestora::Scripts::Level::BoostType;
namespace View = Zestora::Scripts::View;

// The second argument is the opacity, so the panels let a little of the scene show through.
constexpr Color kPanel = Color::Rgb(0x17123d, 0.88f);
constexpr Color kPanelEdge = Color::Rgb(0x5d4bc4);
constexpr Color kInset = Color::Rgb(0x2a2168);
constexpr Color kCaption = Color::Rgb(0xb9b0ff);

engine::UiImage& Panel(GameObject& parent, const char* name, const UiPlace& place, Color color,
                       float radius) {
    auto& panel = engine::CreateUiImage(parent, name, place, color);
    panel.cornerRadius = radius;
    return panel;
}

// The corners are fractions of the image's rect, so one list serves the 18, 38 and 56 pixel stars
// alike. A tip at radius 0.5 just touches the edge of the rect; the inner corners lie at 0.22.
std::vector<engine::Vector2> StarPoints() {
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
        const float r = i % 2 ? 0.22f : 0.5f;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// The number is left empty here, and MovesLabel gets handles to both texts, the caption as well as
// the value.
void BuildMoves(GameObject& bar) {
    auto& box = Panel(bar, "Moves", UiPlace{{0, 0.5f}, {118, 112}, {10, 0}}, kInset, 20);
    auto& caption = engine::CreateUiText(box.gameObject(), "Caption", UiPlace{{0.5f, 1}, {110, 28}, {0, -8}},
                                         "Moves", 20);
    caption.color = kCaption;
    auto& value =
        engine::CreateUiText(box.gameObject(), "Value", UiPlace{{0.5f, 0.5f}, {110, 60}, {0, -12}}, "", 48);
    value.bold = true;
    // A countdown such as "1:10" is wider than a move count: it gets smaller, never a second line.
    value.shrinkToFit = true;
    auto& label = box.gameObject().AddComponent<View::MovesLabel>();
    label.caption = caption.handle<engine::UiText>();
    label.value = value.handle<engine::UiText>();
}

// Only the frame and an empty "Slots" object are made; the TargetGUIGroup component is placed on
// that object, not on the box.
void BuildTargets(GameObject& bar) {
    auto& box = Panel(bar, "Targets", UiPlace{{0.5f, 0.5f}, {250, 112}, {-6, 0}}, kInset, 20);
    auto& caption = engine::CreateUiText(box.gameObject(), "Caption", UiPlace{{0.5f, 1}, {240, 28}, {0, -8}},
                                         "Targets", 20);
    caption.color = kCaption;
    engine::GameObject& slots =
        engine::CreateUiObject(box.gameObject(), "Slots", UiPlace{{0.5f, 0.5f}, {240, 90}, {0, -6}})
            .gameObject();
    slots.AddComponent<View::TargetGUIGroup>();
}

void BuildPause(GameObject& bar) {
    auto& button = engine::CreateUiButton(bar, "Pause", UiPlace{{1, 0.5f}, {72, 72}, {-14, 0}}, "");
    // Relies on CreateUiButton putting a UiImage on the button's own object; the result is used
    // without a null check.
    auto& face = *button.gameObject().GetComponent<engine::UiImage>();
    face.shape = engine::UiShape::Ellipse;
    face.color = Color::Rgb(0x6f5cff);
    face.outlineColor = Color::Rgb(0xc9c0ff);
    face.outlineThickness = 3;
    // Two bars 11 wide, centred 10 to either side, leave a gap of 9 between them and form the
    // pause sign, so the button needs no text.
    for (float x : {-10.f, 10.f})
        engine::CreateUiImage(button.gameObject(), "Bar", UiPlace{{0.5f, 0.5f}, {11, 30}, {x, 0}},
                              Color::White())
            .cornerRadius = 3;
    button.gameObject().AddComponent<View::PauseButton>();
}

void BuildScoreBar(GameObject& canvas) {
    auto& row = Panel(canvas, "ScoreRow", UiPlace{{0.5f, 1}, {524, 50}, {0, -150}}, kPanel, 25);
    auto& score =
        engine::CreateUiText(row.gameObject(), "Score", UiPlace{{0, 0.5f}, {110, 40}, {12, 0}}, "0", 26);
    score.bold = true;
    score.color = Color::Rgb(0xffe27a);
    auto& bar =
        engine::CreateUiProgressBar(row.gameObject(), "ProgressBar", UiPlace{{1, 0.5f}, {380, 22}, {-22, 0}});
    bar.gameObject().AddComponent<Zestora::Scripts::Level::ProgressBarScript>();
    // The fill is reached through a handle that may be empty, so it is coloured only if it exists.
    if (auto* fill = bar.fill.get()) fill->color = Color::Rgb(0xff8fd0);
    auto& view = row.gameObject().AddComponent<View::ScoreBarView>();
    view.bar = bar.handle<engine::UiProgressBar>();
    view.scoreText = score.handle<engine::UiText>();
    // The stars stand at 0.33, 0.66 and 0.99 of the bar's width, which on 380 pixels is about 125,
    // 251 and 376. They start in the dim colour and go into starMarks from left to right, so the
    // index is the star's number less one.
    for (int i = 0; i < 3; ++i) {
        auto& star = engine::CreateUiImage(bar.gameObject(), "Star" + std::to_string(i + 1),
                                           UiPlace{{0.33f * static_cast<float>(i + 1), 0.5f}, {38, 38}},
                                           View::ScoreBarView::kStarDim);
        star.shape = engine::UiShape::Polygon;
        star.points = StarPoints();
        star.outlineColor = Color::Rgb(0x1a1040);
        star.outlineThickness = 2;
        view.starMarks[static_cast<std::size_t>(i)] = star.handle<engine::UiImage>();
    }
}

// The order in which the buttons are created and in which their icons are appended to
// InGameBoosts.
constexpr BoostType kBarBoosts[] = {BoostType::ExtraMoves, BoostType::ExtraTime, BoostType::Bomb,
                                    BoostType::ExplodeArea, BoostType::FreeMove};

// ExtraMoves and ExtraTime both take the default blue, matching the single place they share on the
// bar.
Color BoostFace(BoostType type) {
    switch (type) {
        case BoostType::Bomb:
            return Color::Rgb(0xff6b7a);
        case BoostType::ExplodeArea:
            return Color::Rgb(0xffa94d);
        case BoostType::FreeMove:
            return Color::Rgb(0x5ee07c);
        default:
            return Color::Rgb(0x3fb6ff);
    }
}

// The icon of a boost: a few shapes on the button face.
void BoostSymbol(GameObject& face, BoostType type) {
    // Captures the face by reference, which is fine as the lambda is used only within this call.
    auto text = [&face](const char* s, float size) {
        auto& t = engine::CreateUiText(face, "Symbol", UiPlace{{0.5f, 0.5f}, {80, 50}}, s, size);
        t.bold = true;
        t.outlineColor = Color::Rgb(0x1a1040);
    };
    switch (type) {
        case BoostType::Bomb: {
            // A round bomb with a short fuse leaning left (clear of the count badge) and a spark at its tip.
            auto& fuse = engine::CreateUiImage(face, "Fuse", UiPlace{{0.5f, 0.5f}, {6, 16}, {-7, 20}},
                                               Color::Rgb(0x8a6a4a));
            fuse.cornerRadius = 3;
            // Turned 35 degrees to the left about its centre (-7, 20), the fuse of half length 8
            // ends near (-11.6, 26.6), which is where the spark at (-13, 28) sits.
            fuse.gameObject().transform().localRotation(35.f);
            auto& ball = engine::CreateUiImage(face, "Ball", UiPlace{{0.5f, 0.5f}, {42, 42}, {0, -5}},
                                               Color::Rgb(0x20183a));
            ball.shape = engine::UiShape::Ellipse;
            auto& shine = engine::CreateUiImage(face, "Shine", UiPlace{{0.5f, 0.5f}, {12, 8}, {8, 4}},
                                                Color::White().WithAlpha(0.55f));
            shine.shape = engine::UiShape::Ellipse;
            auto& spark = engine::CreateUiImage(face, "Spark", UiPlace{{0.5f, 0.5f}, {18, 18}, {-13, 28}},
                                                Color::Rgb(0xffe066));
            spark.shape = engine::UiShape::Polygon;
            spark.points = StarPoints();
            spark.outlineColor = Color::Rgb(0xff8a2a);
            spark.outlineThickness = 1.5f;
            break;
        }
        case BoostType::ExplodeArea: {
            auto& burst =
                engine::CreateUiImage(face, "Burst", UiPlace{{0.5f, 0.5f}, {56, 56}}, Color::Rgb(0xffd84a));
            burst.shape = engine::UiShape::Polygon;
            burst.points = StarPoints();
            break;
        }
        case BoostType::FreeMove:
            text("<>", 30);
            break;
        case BoostType::ExtraMoves:
            // Painted text only: this "+5" and the "+30" below are not read from the boost's
            // logic, so a change of the amounts there has to be repeated here.
            text("+5", 32);
            break;
        case BoostType::ExtraTime:
            text("+30", 28);
            break;
        // A type without a symbol gets a bare button face.
        default:
            break;
    }
}

// Icons are appended to the controller's list, which is not cleared first, so a second call for
// the same controller would add them again.
void BuildBoosts(GameObject& canvas, Zestora::Scripts::Core::LevelManager& controller) {
    auto& bar = Panel(canvas, "Boosts", UiPlace{{0.5f, 0}, {524, 112}, {0, 12}}, kPanel, 28);
    // ExtraMoves and ExtraTime share the first place: the level's limit kind shows one of them.
    for (BoostType type : kBarBoosts) {
        // Places are 120 apart and buttons 86 wide, which leaves 34 between neighbours, or 16
        // between two selection rings of 104.
        auto& button =
            BuildBoostButton(bar.gameObject(), type, UiPlace{{0.5f, 0.5f}, {86, 86}, {BoostBarX(type), 0}});
        // BuildBoostButton has just added this component, so the pointer is used without a check.
        auto* icon = button.gameObject().GetComponent<Zestora::Scripts::Level::BoostIcon>();
        // The click keeps a handle instead of a pointer: if the icon is gone by then, get() gives
        // null and the click does nothing.
        button.onClick.Add([h = icon->handle<Zestora::Scripts::Level::BoostIcon>()] {
            if (auto* b = h.get()) b->ActivateBoost();
        });
        controller.InGameBoosts.push_back(icon->handle<Zestora::Scripts::Level::BoostIcon>());
    }
}

// Makes one banner word, hidden at first. All words share the same place slightly above the
// centre, so two shown at once would overlap. The object is returned so that the caller can store
// its handle.
GameObject& Word(GameObject& canvas, const char* name, const char* text, Color color, float size,
                 float showSeconds) {
    auto& word = engine::CreateUiText(canvas, name, UiPlace{{0.5f, 0.5f}, {520, 110}, {0, 40}}, text, size);
    word.bold = true;
    word.color = color;
    word.outlineColor = Color::Rgb(0x2a0d3d);
    word.shadowColor = Color::Rgb(0x000000, 0.5f);
    word.gameObject().AddComponent<View::BannerView>().showSeconds = showSeconds;
    // Done last, once the text and its BannerView are set up; the word stays out of sight until
    // something activates the object.
    word.gameObject().SetActive(false);
    return word.gameObject();
}

void BuildWords(GameObject& canvas, Zestora::Scripts::Core::LevelManager& controller) {
    controller.NoMoreMatches =
        Word(canvas, "NoMoreMatches", "No more matches", Color::Rgb(0x9fd8ff), 48, 1.4f).handle();
    controller.CompleteWord =
        Word(canvas, "CompleteWord", "Targets reached!", Color::Rgb(0xffe27a), 54, 1.6f).handle();
    controller.FailedWord =
        Word(canvas, "FailedWord", "Out of moves", Color::Rgb(0xff8a9a), 54, 1.6f).handle();
    const std::pair<const char*, Color> praise[] = {{"Great!", Color::Rgb(0x7cf0a0)},
                                                    {"Super!", Color::Rgb(0x9fd8ff)},
                                                    {"Sweet!", Color::Rgb(0xff9fe0)},
                                                    {"Amazing!", Color::Rgb(0xffe27a)}};
    // The text also serves as the object's name, so renaming a praise word changes the name it is
    // found by.
    for (const auto& [text, color] : praise)
        controller.gratzWords.push_back(Word(canvas, text, text, color, 64, 0.9f).handle());
}

}  // namespace

// Centre of a boost's button, measured from the middle of the bar: -180, -60, 60 and 180 from left
// to right. The default covers ExtraMoves and ExtraTime, and would put any newly added type on top
// of them.
float BoostBarX(BoostType type) {
    switch (type) {
        case BoostType::Bomb:
            return -60;
        case BoostType::ExplodeArea:
            return 60;
        case BoostType::FreeMove:
            return 180;
        default:
            return -180;
    }
}

// Makes the whole button: face, symbol, selection ring, count badge and the two components behind
// them. No click handler is attached, so each caller adds its own, as BuildBoosts does.
engine::UiButton& BuildBoostButton(GameObject& parent, BoostType type, const UiPlace& place) {
    auto& button =
        engine::CreateUiButton(parent, std::string(Zestora::Scripts::Level::BoostTypeName(type)), place, "");
    GameObject& object = button.gameObject();
    auto& face = *object.GetComponent<engine::UiImage>();
    face.shape = engine::UiShape::Ellipse;
    face.color = BoostFace(type);
    face.outlineColor = Color::White().WithAlpha(0.8f);
    face.outlineThickness = 3;
    BoostSymbol(object, type);
    auto& ring =
        engine::CreateUiImage(object, "Selected", UiPlace{{0.5f, 0.5f}, {104, 104}}, Color::Rgb(0xfff3a0));
    ring.shape = engine::UiShape::Ring;
    ring.ringThickness = 6;
    // The ring is 104 wide on a button of 86 in the bar, so it must not catch clicks that fall
    // outside the face. The badge, which hangs over the corner, is excluded for the same reason.
    ring.raycastTarget = false;
    auto& badge =
        engine::CreateUiImage(object, "Badge", UiPlace{{1, 1}, {34, 34}, {4, 4}}, Color::Rgb(0xff3f6c));
    badge.shape = engine::UiShape::Ellipse;
    badge.raycastTarget = false;
    auto& count = engine::CreateUiText(badge.gameObject(), "Count", UiPlace{{0.5f, 0.5f}, {34, 34}}, "", 20);
    count.bold = true;
    object.AddComponent<Zestora::Scripts::Level::BoostIcon>().type = type;
    // The view works on the parts made above through handles: the count text, the face and the
    // ring. The count starts empty.
    auto& look = object.AddComponent<View::BoostIconView>();
    look.countText = count.handle<engine::UiText>();
    look.body = face.handle<engine::UiImage>();
    look.selectedRing = ring.handle<engine::UiImage>();
    return button;
}

// Meant to run once per canvas and controller, because the boost icons and the praise words are
// appended to the controller's lists. The three parts of the top bar need its panel first.
void BuildGameHud(GameObject& canvas, Zestora::Scripts::Core::LevelManager& controller) {
    auto& top = Panel(canvas, "TopBar", UiPlace{{0.5f, 1}, {524, 132}, {0, -10}}, kPanel, 26);
    top.outlineColor = kPanelEdge;
    top.outlineThickness = 2;
    BuildMoves(top.gameObject());
    BuildTargets(top.gameObject());
    BuildPause(top.gameObject());
    BuildScoreBar(canvas);
    BuildBoosts(canvas, controller);
    BuildWords(canvas, controller);
    BuildLevelSettings(canvas);
}

}  // namespace app
