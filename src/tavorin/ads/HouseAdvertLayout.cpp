/*
 * Builds the object tree that HouseAdvertScreen drives: one canvas with the banner strip and,
 * beside it, a full-screen advert made of backdrop, video panel and controls. The builders store
 * handles to the parts that change at run time in the screen component, so the screen must be
 * added before they run. The advert, the banner and the reward note start inactive, and the
 * screen's per-frame step switches them on. Clicks go the other way, from the close button into
 * the screen.
 */
#include <string>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/ads/HouseAdvertScreen.h"
#include "zestora/view/PiecePalette.h"

namespace Tavorin::Scripts::Ads {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiPlace;
using Zestora::Scripts::View::PiecePalette;

constexpr Color kNight = Color::Rgb(0x140c33);
constexpr Color kVideo = Color::Rgb(0x5b3cc4);
constexpr Color kGold = Color::Rgb(0xffd54f);
constexpr Color kInk = Color::Rgb(0xf4f6ff);

// Pins the rect between two anchor points given as fractions of the parent, with no extra size or
// offset, so it follows the parent's size. From {0.05, 0.17} to {0.95, 0.86} it covers 90% of the
// width and 69% of the height.
void Span(engine::UiRect& rect, engine::Vector2 min, engine::Vector2 max) {
    rect.anchorMin = min;
    rect.anchorMax = max;
    rect.size = {0, 0};
    rect.offset = {0, 0};
}

// Dereferences the component without a test, so the graphic's object must carry a UiRect.
engine::UiRect& RectOf(engine::UiGraphic& graphic) {
    return *graphic.gameObject().GetComponent<engine::UiRect>();
}

// Gives each label the light ink colour and shrink-to-fit; callers that need another colour or
// alignment set it on the returned reference.
engine::UiText& Text(GameObject& parent, const char* name, const UiPlace& place, std::string text, float size,
                     bool bold = false) {
    auto& label = engine::CreateUiText(parent, name, place, std::move(text), size);
    label.bold = bold;
    label.color = kInk;
    label.shrinkToFit = true;
    return label;
}

// Nests the sweet in a slot that holds the horizontal place, and returns the inner object. The hop
// animation overwrites the sweet's whole local position with x = 0, so without the slot the sweets
// of a row would all jump to its middle.
GameObject& Sweet(GameObject& parent, int index, float x, float size) {
    GameObject& slot =
        engine::CreateUiObject(parent, "Slot" + std::to_string(index), {{0.5f, 0.5f}, {size, size}, {x, 0}})
            .gameObject();
    // The remainder keeps the index inside the palette, so an index past the last colour starts
    // again at the first.
    const Color body = PiecePalette::Body(index % PiecePalette::kColors);
    auto& sweet = engine::CreateUiImage(slot, "Sweet", {{0.5f, 0.5f}, {size, size}}, body);
    sweet.shape = engine::UiShape::Ellipse;
    sweet.outlineColor = PiecePalette::Rim(index % PiecePalette::kColors);
    sweet.outlineThickness = 5;
    sweet.shadowColor = Color::Rgb(0x000000, 0.3f);
    auto& shine =
        engine::CreateUiImage(sweet.gameObject(), "Shine", {{0.32f, 0.7f}, {size * 0.34f, size * 0.2f}},
                              Color::Rgb(0xffffff, 0.6f));
    shine.shape = engine::UiShape::Ellipse;
    return sweet.gameObject();
}

void BuildVideo(GameObject& advert, HouseAdvertScreen& screen) {
    auto& video = engine::CreateUiImage(advert, "Video", {}, kVideo);
    Span(RectOf(video), {0.05f, 0.17f}, {0.95f, 0.86f});
    video.cornerRadius = 30;
    video.outlineColor = Color::Rgb(0xffffff, 0.35f);
    video.outlineThickness = 4;
    GameObject& v = video.gameObject();
    auto& glow = engine::CreateUiImage(v, "Glow", {{0.5f, 0.45f}, {420, 300}}, Color::Rgb(0xffffff, 0.1f));
    glow.shape = engine::UiShape::Ellipse;
    auto& title = Text(v, "Title", {{0.5f, 0.8f}, {440, 100}}, "Tavorin", 78, true);
    title.color = Color::Rgb(0xffe27a);
    title.outlineColor = Color::Rgb(0x5a1f00);
    title.shadowColor = Color::Rgb(0x000000, 0.35f);
    Text(v, "Tagline", {{0.5f, 0.65f}, {420, 80}}, "Forty sweet levels of jelly, bombs and boosters", 30);
    GameObject& row = engine::CreateUiObject(v, "Sweets", {{0.5f, 0.42f}, {440, 90}}).gameObject();
    // Centres the five sweets on the row: i = 0 to 4 gives x = -164, -82, 0, 82 and 164. At 66
    // wide they leave gaps of 16 and take up 394 of the row's 440.
    for (int i = 0; i < 5; ++i)
        screen.sweets.push_back(Sweet(row, i, (static_cast<float>(i) - 2) * 82, 66).handle());
    auto& play = engine::CreateUiImage(v, "PlayFree", {{0.5f, 0.17f}, {300, 76}}, Color::Rgb(0x3fbf62));
    play.cornerRadius = 38;
    play.outlineColor = Color::Rgb(0x1f7a3a);
    play.outlineThickness = 4;
    Text(play.gameObject(), "Text", {{0.5f, 0.5f}, {270, 60}}, "Play free now", 34, true).outlineColor =
        Color::Rgb(0x1f5a2a);
    auto& track = engine::CreateUiImage(v, "Track", {}, Color::Rgb(0x000000, 0.35f));
    // A thin line near the panel's lower edge, 1.5% of its height (0.03 to 0.045).
    Span(RectOf(track), {0.06f, 0.03f}, {0.94f, 0.045f});
    track.cornerRadius = 5;
    auto& fill = engine::CreateUiImage(track.gameObject(), "Fill", {}, kGold);
    // The fill covers the whole track and its visible part is set by fillAmount alone, so the
    // screen moves the bar without touching its rect.
    RectOf(fill).Stretch();
    fill.cornerRadius = 5;
    fill.fillMethod = engine::UiFillMethod::Horizontal;
    fill.fillAmount = 0;
    screen.progress = fill.handle<engine::UiImage>();
    auto& note = engine::CreateUiImage(v, "RewardNote", {{0.5f, 0.3f}, {360, 64}}, kGold);
    note.cornerRadius = 32;
    note.outlineColor = Color::Rgb(0xc98a12);
    note.outlineThickness = 4;
    auto& noteText = Text(note.gameObject(), "Text", {{0.5f, 0.5f}, {330, 52}}, "Reward earned!", 32, true);
    noteText.color = Color::Rgb(0x5a3300);
    // Hidden until the playback says the reward is earned; the handle stored next is what the
    // screen uses to show it.
    note.gameObject().SetActive(false);
    screen.rewardNote = note.gameObject().handle();
}

void BuildControls(GameObject& advert, HouseAdvertScreen& screen) {
    auto& tagBack =
        engine::CreateUiImage(advert, "Tag", {{0, 1}, {170, 44}, {24, -30}}, Color::Rgb(0xffd54f, 0.95f));
    tagBack.cornerRadius = 12;
    auto& tag = Text(tagBack.gameObject(), "Text", {{0.5f, 0.5f}, {150, 36}}, "Advert", 24, true);
    tag.color = Color::Rgb(0x3a2400);
    screen.tag = tag.handle<engine::UiText>();

    // Shares its anchor and size with the close button below: offsets of -104 and -24 put the two
    // 64-wide circles 80 apart, which leaves 16 between them. Both can therefore be visible at
    // once.
    auto& ringBack = engine::CreateUiImage(advert, "Countdown", {{1, 1}, {64, 64}, {-104, -20}},
                                           Color::Rgb(0x000000, 0.45f));
    ringBack.shape = engine::UiShape::Ellipse;
    screen.countdownBack = ringBack.gameObject().handle();
    auto& ring = engine::CreateUiImage(ringBack.gameObject(), "Ring", {{0.5f, 0.5f}, {64, 64}}, kGold);
    ring.shape = engine::UiShape::Ring;
    ring.ringThickness = 6;
    ring.fillMethod = engine::UiFillMethod::Radial;
    screen.countdownRing = ring.handle<engine::UiImage>();
    // Starts empty, as the screen writes the seconds when it first draws an advert.
    screen.countdown = Text(ringBack.gameObject(), "Seconds", {{0.5f, 0.5f}, {56, 40}}, "", 28, true)
                           .handle<engine::UiText>();

    auto& close = engine::CreateUiButton(advert, "Close", {{1, 1}, {64, 64}, {-24, -20}}, "");
    if (auto* face = close.gameObject().GetComponent<engine::UiImage>()) {
        face->shape = engine::UiShape::Ellipse;
        face->color = Color::Rgb(0xffffff);
        face->outlineColor = Color::Rgb(0x140c33);
        face->outlineThickness = 3;
    }
    // Two bars turned 45 degrees either way form the cross, so the button needs no caption.
    for (float turn : {45.0f, -45.0f}) {
        auto& bar = engine::CreateUiImage(close.gameObject(), "Cross", {{0.5f, 0.5f}, {34, 7}}, kNight);
        bar.cornerRadius = 3;
        bar.transform().localRotation(turn);
    }
    // Captures the screen by reference, so the screen must live as long as the button can be
    // clicked; it sits on the root of the same canvas.
    close.onClick.Add([&screen] { screen.CloseClicked(); });
    screen.closeButton = close.gameObject().handle();

    auto& hint = Text(advert, "Hint", {}, "", 26);
    Span(RectOf(hint), {0.06f, 0.07f}, {0.94f, 0.14f});
    hint.color = Color::Rgb(0xd6d0ff);
    screen.closeHint = hint.handle<engine::UiText>();
}

// Anchors the strip along the bottom edge with its pivot there too, so a change of height moves
// only the top edge. The 84 is a starting height: the screen replaces it with the height of the
// network's banner when it shows one.
void BuildBanner(GameObject& canvas, HouseAdvertScreen& screen) {
    auto& strip = engine::CreateUiImage(canvas, "Banner", {}, Color::Rgb(0xfff3c4));
    engine::UiRect& rect = RectOf(strip);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.size = {0, 84};
    GameObject& b = strip.gameObject();
    auto& edge = engine::CreateUiImage(b, "Edge", {}, Color::Rgb(0xe8a317));
    engine::UiRect& edgeRect = RectOf(edge);
    // Anchored to the strip's top with the pivot at its own top, the 4-high line stays inside the
    // strip and follows the top edge when the height changes.
    edgeRect.anchorMin = {0, 1};
    edgeRect.anchorMax = {1, 1};
    edgeRect.pivot = {0.5f, 1};
    edgeRect.size = {0, 4};
    auto& ad = engine::CreateUiImage(b, "Ad", {{0, 1}, {34, 20}, {6, -8}}, Color::Rgb(0xe8a317));
    ad.cornerRadius = 4;
    Text(ad.gameObject(), "Text", {{0.5f, 0.5f}, {30, 18}}, "Ad", 15, true);
    GameObject& icon = engine::CreateUiObject(b, "Icon", {{0, 0.5f}, {56, 56}, {48, -2}}).gameObject();
    // The 4 only picks the colour here. This sweet is not added to the screen's list, so it stays
    // still while those of the video hop.
    Sweet(icon, 4, 0, 52);
    auto& headline = Text(b, "Headline", {{0, 0.5f}, {300, 34}, {118, 14}}, "Tavorin Jelly Week", 26, true);
    headline.color = Color::Rgb(0x4a2a00);
    headline.align = engine::TextAlign::Left;
    auto& line = Text(b, "Line", {{0, 0.5f}, {300, 28}, {118, -18}}, "New sweet levels every day", 21);
    line.color = Color::Rgb(0x7a5a20);
    line.align = engine::TextAlign::Left;
    auto& play = engine::CreateUiImage(b, "Play", {{1, 0.5f}, {104, 50}, {-16, -2}}, Color::Rgb(0x3fbf62));
    play.cornerRadius = 25;
    Text(play.gameObject(), "Text", {{0.5f, 0.5f}, {90, 40}}, "Play", 26, true);
    b.SetActive(false);
    screen.banner = b.handle();
}

}  // namespace

// Does nothing when an object of that name is already there, so scenes may call it repeatedly
// without stacking canvases or screens.
void BuildHouseAdvertScreen(engine::Scene& scene) {
    if (scene.engine().Find("HouseAdverts")) return;
    auto& canvas = engine::CreateUiCanvas(scene, "HouseAdverts");
    canvas.sortingOrder = 150;
    GameObject& root = canvas.gameObject();
    auto& screen = root.AddComponent<HouseAdvertScreen>();
    // The banner hangs from the root and not from the advert object, because the two are switched
    // on and off independently.
    BuildBanner(root, screen);
    GameObject& advert = engine::CreateUiObject(root, "Advert", {}).gameObject();
    advert.GetComponent<engine::UiRect>()->Stretch();
    auto& backdrop = engine::CreateUiImage(advert, "Backdrop", {}, kNight);
    RectOf(backdrop).Stretch(-400);
    BuildVideo(advert, screen);
    BuildControls(advert, screen);
    // Switched off only as a whole: the parts inside keep their own active state for when the
    // advert is shown.
    advert.SetActive(false);
    screen.advert = advert.handle();
}

}  // namespace Tavorin::Scripts::Ads
