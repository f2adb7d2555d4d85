/*
 * Builds the shared pieces of the menus in code: popup frames, buttons, icons, star rows and boost
 * tiles. Each builder creates objects under a given parent and returns a reference or pointers
 * into them, so the results are valid only while those objects exist. Most sizes are fractions of
 * the place passed in, which lets one picture serve several sizes. The child names chosen here
 * matter, because SetText, SetStars and the popup code find the parts again by name or path.
 */
#include "zestora/menus/MenuWidgets.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ui/UiGroup.h"
#include "zestora/view/PiecePalette.h"

namespace Zestora::Scripts::Menus {

using engine::Color;
using engine::GameObject;
using engine::UiImage;
using engine::UiPlace;
using engine::UiShape;
using engine::Vector2;
using namespace MenuLook;

namespace {

GameObject& Child(GameObject& parent, std::string name) {
    return parent.scene().CreateObject(std::move(name), &parent.transform());
}

// The outlines passed in here lie roughly between -0.5 and 0.5 on both axes, so a shape is
// described apart from the size in `place`.
UiImage& Polygon(GameObject& parent, std::string name, const UiPlace& place, Color color,
                 std::vector<Vector2> points) {
    UiImage& image = engine::CreateUiImage(parent, std::move(name), place, color);
    image.shape = UiShape::Polygon;
    image.points = std::move(points);
    return image;
}

// Scales the colour channels and keeps alpha, so a translucent face gets an equally translucent
// edge. A channel of 0.5 becomes 0.3 with the default factor.
[[nodiscard]] Color Darker(Color c, float f = 0.6f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

}  // namespace

// Ten points, 36 degrees apart from the top, alternate between the outer radius 0.5 and `inner`
// times 0.5.
std::vector<Vector2> StarPoints(float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / 5;
        const float r = (i % 2 ? inner : 1.f) * 0.5f;
        // The star reaches 0.5 up but only about 0.40 down, so it is lowered by 0.03 to sit nearer
        // the middle of its box.
        pts.push_back({r * std::cos(a), r * std::sin(a) - 0.03f});
    }
    return pts;
}

// Assembles the frame as root, dim layer and panel, with the header inside the panel so that it
// scales along with it. `panelName` has to match MenuPopup::panelName, and the paths the menu
// writes to, or the panel will not animate and its texts will not be found.
PopupParts CreatePopup(GameObject& parent, std::string name, Vector2 panelSize, std::string title,
                       Color ribbon, std::string panelName) {
    GameObject& root = Child(parent, std::move(name));
    root.AddComponent<engine::UiRect>().Stretch();
    // MenuPopup fades this group; without it the popup would only scale.
    root.AddComponent<engine::UiGroup>();
    // The dim layer takes every press, so the board under an open menu cannot be played.
    GameObject& dim = Child(root, "Dim");
    dim.AddComponent<engine::UiRect>().Stretch(-400);
    dim.AddComponent<UiImage>().color = Color::Rgb(0x070b1c, 0.72f);

    UiImage& card =
        engine::CreateUiImage(root, std::move(panelName), {{0.5f, 0.5f}, panelSize, {0, -10}}, kCard);
    card.cornerRadius = 34;
    card.outlineColor = kCardEdge;
    card.outlineThickness = 4;
    card.shadowColor = Color::Rgb(0x000000, 0.45f);
    card.shadowOffset = {0, -12};
    GameObject& panel = card.gameObject();

    // Header and title follow the panel width: a panel 600 wide gets a header of 468 and a title
    // box of 432.
    UiImage& header =
        engine::CreateUiImage(panel, "Header", {{0.5f, 1}, {panelSize.x * 0.78f, 84}, {0, 38}}, ribbon);
    header.cornerRadius = 30;
    header.outlineColor = Darker(ribbon);
    header.outlineThickness = 4;
    header.shadowColor = Color::Rgb(0x000000, 0.35f);
    engine::UiText& text = engine::CreateUiText(
        header.gameObject(), "Title", {{0.5f, 0.5f}, {panelSize.x * 0.72f, 70}}, std::move(title), 40);
    text.bold = true;
    text.shrinkToFit = true;
    text.outlineColor = Darker(ribbon, 0.45f);
    text.shadowColor = Color::Rgb(0x000000, 0.3f);
    // Left inactive, so the popup stays hidden until something activates it and the rest of its
    // content can be added first.
    root.SetActive(false);
    return {&root, &panel, &text};
}

engine::UiText& Label(GameObject& parent, const char* name, const UiPlace& place, std::string text,
                      float size, engine::Color color, bool bold) {
    engine::UiText& label = engine::CreateUiText(parent, name, place, std::move(text), size);
    label.color = color;
    label.bold = bold;
    label.shrinkToFit = true;
    return label;
}

// Derives the look from the button height: at 72 the corner radius is about 30, the font about 33
// and the shine about 24 high. It relies on CreateUiButton supplying a UiImage on the button and a
// child named "Text".
engine::UiButton& CreateMenuButton(GameObject& parent, std::string name, const UiPlace& place,
                                   std::string label, Color face) {
    engine::UiButton& button = engine::CreateUiButton(parent, std::move(name), place, std::move(label));
    auto* image = button.gameObject().GetComponent<UiImage>();
    image->color = face;
    image->cornerRadius = place.size.y * 0.42f;
    image->outlineColor = Darker(face, 0.55f);
    image->outlineThickness = 4;
    image->shadowColor = Color::Rgb(0x000000, 0.4f);
    image->shadowOffset = {0, -7};
    if (auto* text = button.gameObject().Find("Text")->GetComponent<engine::UiText>()) {
        text->fontSize = place.size.y * 0.46f;
        text->outlineColor = Darker(face, 0.4f);
    }
    // A soft shine across the top half gives the button some body.
    UiImage& shine = engine::CreateUiImage(button.gameObject(), "Shine",
                                           {{0.5f, 1}, {place.size.x - 24, place.size.y * 0.34f}, {0, -7}},
                                           Color::Rgb(0xffffff, 0.16f));
    // Half the height of the shine, which gives it fully rounded ends.
    shine.cornerRadius = place.size.y * 0.17f;
    // The shine lies over the button face, so it must not catch presses meant for the button.
    shine.raycastTarget = false;
    // Draw the label over the shine.
    button.gameObject().Find("Text")->transform().SetAsLastSibling();
    return button;
}

// Four points per tooth make 32 in all, 11.25 degrees apart. Points 1 and 2 of each group lie on
// the outer radius and form the top of a tooth; points 0 and 3 lie on the inner one and form the
// gap.
std::vector<engine::Vector2> GearPoints() {
    constexpr int kTeeth = 8;
    std::vector<engine::Vector2> pts;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // The half step places the first tooth's top between 5.625 and 16.875 degrees.
        const float a = 2 * engine::kPi * (static_cast<float>(i) - 0.5f) / (kTeeth * 4);
        const float r = (i % 4 == 1 || i % 4 == 2) ? 0.5f : 0.37f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// Returns the empty picture object inside the halo and not the halo itself, so callers can put
// their picture straight into it.
GameObject& CreatePictureHalo(GameObject& card, std::string pictureName, float pictureSize) {
    UiImage& halo =
        engine::CreateUiImage(card, "Halo", {{0.5f, 1}, {210, 210}, {0, -70}}, Color::Rgb(0xffd54f, 0.22f));
    halo.shape = UiShape::Ellipse;
    halo.outlineColor = kGold;
    halo.outlineThickness = 4;
    return engine::CreateUiObject(halo.gameObject(), std::move(pictureName),
                                  {{0.5f, 0.5f}, {pictureSize, pictureSize}})
        .gameObject();
}

void CreateOkAndCloseButtons(GameObject& card, std::string label, std::function<void()> close, float width) {
    // The handler is copied here and moved into the close button afterwards. In the opposite order
    // the OK button could be left with an empty function.
    CreateMenuButton(card, "OkBtn", {{0.5f, 0}, {width, 72}, {0, 36}}, std::move(label), kGreen)
        .onClick.Add(close);
    CreateCloseButton(card).onClick.Add(std::move(close));
}

// Splits a button into a label on the left 58 percent and a price tag 38 percent wide on the
// right. Call it once per button, since each call adds another tag.
void AddPriceTag(engine::UiButton& button) {
    GameObject& obj = button.gameObject();
    auto* rect = obj.GetComponent<engine::UiRect>();
    // The fallback size gives a tag of 76 by 58, a gem of 33.6 and 36 units of width for the
    // amount.
    const Vector2 size = rect ? rect->size : Vector2{200, 80};
    if (GameObject* label = obj.Find("Text")) {
        auto* labelRect = label->GetComponent<engine::UiRect>();
        labelRect->anchorMin = {0, 0};
        labelRect->anchorMax = {0.58f, 1};
        labelRect->size = {-16, -12};
        labelRect->offset = {10, 0};
    }
    UiImage& tag = engine::CreateUiImage(obj, "Price", {{1, 0.5f}, {size.x * 0.38f, size.y - 22}, {-12, 0}},
                                         Color::Rgb(0x000000, 0.22f));
    tag.cornerRadius = (size.y - 22) * 0.45f;
    tag.raycastTarget = false;
    CreateGemIcon(tag.gameObject(), "Gem", {{0, 0.5f}, {size.y * 0.42f, size.y * 0.42f}, {8, 0}});
    // The "0" is only a starting text; the real price can be written through the path
    // "Price/Amount" from the button.
    engine::UiText& amount = engine::CreateUiText(
        tag.gameObject(), "Amount", {{1, 0.5f}, {size.x * 0.38f - size.y * 0.5f, size.y - 22}, {-6, 0}}, "0",
        size.y * 0.36f);
    amount.bold = true;
}

engine::UiButton& CreateCloseButton(GameObject& panel) {
    engine::UiButton& button = CreateMenuButton(panel, "Close", {{1, 1}, {66, 66}, {18, 18}}, "", kRed);
    auto* face = button.gameObject().GetComponent<UiImage>();
    face->shape = UiShape::Ellipse;
    // Two equal bars turned 45 degrees either way form the cross, so no font glyph is needed. They
    // ignore presses, which then reach the round button beneath.
    for (float angle : {45.f, -45.f}) {
        UiImage& bar = engine::CreateUiImage(button.gameObject(), "Cross", {{0.5f, 0.5f}, {36, 9}}, kInk);
        bar.cornerRadius = 4;
        bar.raycastTarget = false;
        bar.gameObject().transform().localRotation(angle);
    }
    return button;
}

// The row height sets the size of the middle star. At 100 the side stars are 78 wide and sit 102
// to each side and 14 lower, and the row's own width plays no part.
engine::UiRect& CreateStarRow(GameObject& parent, std::string name, const UiPlace& place) {
    engine::UiRect& row = engine::CreateUiObject(parent, std::move(name), place);
    const float big = place.size.y;
    const float small = big * 0.78f;
    const Vector2 offsets[] = {{-big * 1.02f, -big * 0.14f}, {0, 0}, {big * 1.02f, -big * 0.14f}};
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? big : small;
        // The names Star1 to Star3 are the ones SetStars looks up.
        UiImage& star = Polygon(row.gameObject(), "Star" + std::to_string(i + 1),
                                {{0.5f, 0.5f}, {size, size}, offsets[i]}, kEmptyStar, StarPoints());
        star.outlineColor = Color::Rgb(0x0c1228);
        star.outlineThickness = 4;
        star.raycastTarget = false;
    }
    return row;
}

// Lights the stars from the left: a count of 2 lights Star1 and Star2, 0 or less lights none, and
// 3 or more lights the whole row. Unlit stars are recoloured too, so a row can be reused for a
// lower count.
void SetStars(GameObject& row, int count) {
    for (int i = 0; i < 3; ++i) {
        GameObject* star = row.Find("Star" + std::to_string(i + 1));
        auto* image = star ? star->GetComponent<UiImage>() : nullptr;
        if (!image) continue;
        const bool lit = i < count;
        image->color = lit ? kGold : kEmptyStar;
        image->outlineColor = lit ? kGoldEdge : Color::Rgb(0x0c1228);
    }
}

UiImage& CreateGemIcon(GameObject& parent, std::string name, const UiPlace& place) {
    UiImage& gem = Polygon(parent, std::move(name), place, kGem,
                           {{-0.5f, 0.18f}, {-0.25f, 0.45f}, {0.25f, 0.45f}, {0.5f, 0.18f}, {0, -0.5f}});
    gem.outlineColor = Color::Rgb(0x1b7f96);
    gem.outlineThickness = 3;
    gem.raycastTarget = false;
    // The highlight is a child at half the gem's size, raised by 12 percent of its height, so it
    // moves and scales with the gem.
    Polygon(gem.gameObject(), "Facet", {{0.5f, 0.5f}, place.size * 0.5f, {0, place.size.y * 0.12f}},
            Color::Rgb(0xffffff, 0.45f), {{-0.5f, 0.3f}, {0, 0.5f}, {0.5f, 0.3f}, {0, -0.5f}})
        .raycastTarget = false;
    return gem;
}

// Samples the well-known parametric heart curve at 28 steps. The loop stops one step short of the
// full turn, so the first point is not repeated at the end.
UiImage& CreateHeartIcon(GameObject& parent, std::string name, const UiPlace& place) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 28; ++i) {
        const float t = static_cast<float>(i) / 28.f * 2 * engine::kPi;
        const float x = 16 * std::pow(std::sin(t), 3.f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Dividing by 34 fits the curve into the unit box: the notch at t = 0 has y = 5 and lands
        // near 0.21, the tip at half a turn has y = -17 and lands at -0.44.
        pts.push_back({x / 34.f, y / 34.f + 0.06f});
    }
    UiImage& heart = Polygon(parent, std::move(name), place, kRed, std::move(pts));
    heart.outlineColor = Color::Rgb(0x8c1f33);
    heart.outlineThickness = 3;
    heart.raycastTarget = false;
    return heart;
}

// Draws a boost as simple shapes on a rounded tile, with all offsets and sizes taken from the tile
// size. A type without its own case gets the ring and core of the default branch, so a new boost
// still shows a picture.
UiImage& CreateBoostTile(GameObject& parent, std::string name, const UiPlace& place, Level::BoostType type) {
    using Level::BoostType;
    UiImage& tile = engine::CreateUiImage(parent, std::move(name), place, kInset);
    tile.cornerRadius = place.size.x * 0.24f;
    tile.outlineColor = kCardEdge;
    tile.outlineThickness = 3;
    GameObject& t = tile.gameObject();
    const Vector2 s = place.size;
    // Adds one centred shape that ignores presses, leaving them to the tile. It captures locals by
    // reference and so must not be kept beyond this call.
    auto glyph = [&](const char* n, Vector2 size, Color c, UiShape shape, Vector2 at = {}) -> UiImage& {
        UiImage& g = engine::CreateUiImage(t, n, {{0.5f, 0.5f}, size, at}, c);
        g.shape = shape;
        g.raycastTarget = false;
        return g;
    };
    switch (type) {
        case BoostType::Packages: {
            UiImage& box = glyph("Glyph", s * 0.52f, kOrange, UiShape::Rect);
            box.cornerRadius = s.x * 0.08f;
            glyph("Ribbon", {s.x * 0.12f, s.y * 0.52f}, kRed, UiShape::Rect);
            glyph("Ribbon2", {s.x * 0.52f, s.y * 0.12f}, kRed, UiShape::Rect);
            break;
        }
        case BoostType::Stripes: {
            UiImage& body = glyph("Glyph", {s.x * 0.62f, s.y * 0.42f}, kBlue, UiShape::Rect);
            body.cornerRadius = s.y * 0.2f;
            // On a tile 100 wide the stripes are 6 wide at -16, 0 and 16, well inside the body of
            // 62.
            for (float dx : {-0.16f, 0.f, 0.16f})
                glyph("Stripe", {s.x * 0.06f, s.y * 0.4f}, kInk, UiShape::Rect, {s.x * dx, 0});
            break;
        }
        case BoostType::MulticolorCandy: {
            glyph("Glyph", s * 0.6f, Color::Rgb(0x3b2a1a), UiShape::Ellipse);
            const Color dots[] = {kRed, kGold, kGreen, kBlue, kPurple, kOrange};
            for (int i = 0; i < 6; ++i) {
                // Six dots at 60 degree steps. Their centres lie at 0.17 of the tile and their
                // radius is 0.065, so they end at 0.235, inside the disc's radius of 0.3.
                const float a = static_cast<float>(i) * engine::kPi / 3;
                glyph("Dot", s * 0.13f, dots[i], UiShape::Ellipse,
                      {std::cos(a) * s.x * 0.17f, std::sin(a) * s.y * 0.17f});
            }
            break;
        }
        case BoostType::Marmalade: {
            UiImage& drop = Polygon(t, "Glyph", {{0.5f, 0.5f}, s * 0.6f}, kGreen,
                                    {{0, 0.5f},
                                     {0.3f, 0.05f},
                                     {0.35f, -0.2f},
                                     {0.2f, -0.42f},
                                     {0, -0.5f},
                                     {-0.2f, -0.42f},
                                     {-0.35f, -0.2f},
                                     {-0.3f, 0.05f}});
            // This shape is made by Polygon and not by the glyph helper, so presses have to be
            // switched off separately.
            drop.raycastTarget = false;
            glyph("Shine", s * 0.12f, Color::Rgb(0xffffff, 0.7f), UiShape::Ellipse,
                  {-s.x * 0.06f, -s.y * 0.04f});
            break;
        }
        case BoostType::Bomb: {
            glyph("Glyph", s * 0.5f, Color::Rgb(0x11131c), UiShape::Ellipse, {0, -s.y * 0.05f});
            glyph("Fuse", {s.x * 0.08f, s.y * 0.16f}, kOrange, UiShape::Rect, {s.x * 0.12f, s.y * 0.24f});
            glyph("Spark", s * 0.12f, kGold, UiShape::Ellipse, {s.x * 0.16f, s.y * 0.33f});
            break;
        }
        case BoostType::ExtraMoves:
        case BoostType::ExtraTime: {
            glyph("Glyph", s * 0.6f, type == BoostType::ExtraMoves ? kGreen : kBlue, UiShape::Ellipse);
            // The amounts are fixed texts and are not read from the boost's settings, so a change
            // to what the boost gives has to be repeated here.
            engine::UiText& text =
                engine::CreateUiText(t, "Label", {{0.5f, 0.5f}, s * 0.6f},
                                     type == BoostType::ExtraMoves ? "+5" : "+30", s.y * 0.26f);
            text.bold = true;
            break;
        }
        case BoostType::FreeMove: {
            glyph("Glyph", {s.x * 0.5f, s.y * 0.14f}, kPurple, UiShape::Rect, {0, s.y * 0.1f});
            glyph("Glyph2", {s.x * 0.5f, s.y * 0.14f}, kGold, UiShape::Rect, {0, -s.y * 0.1f});
            break;
        }
        default: {
            UiImage& ring = glyph("Glyph", s * 0.6f, kRed, UiShape::Ring);
            ring.ringThickness = s.x * 0.08f;
            glyph("Core", s * 0.22f, kGold, UiShape::Ellipse);
            break;
        }
    }
    return tile;
}

// A negative colour stands for a piece of any colour and gives a gold ring; MenuPlay passes -1 for
// this. The early return keeps negative values away from the palette lookups.
UiImage& CreateTargetChip(GameObject& parent, std::string name, const UiPlace& place, int color) {
    using View::PiecePalette;
    using View::PieceSilhouette;
    if (color < 0) {
        UiImage& any = engine::CreateUiImage(parent, std::move(name), place, kGold);
        any.shape = UiShape::Ring;
        any.ringThickness = place.size.x * 0.16f;
        return any;
    }
    const PieceSilhouette silhouette = PiecePalette::Silhouette(color);
    UiImage& chip = engine::CreateUiImage(parent, std::move(name), place, PiecePalette::Body(color));
    chip.outlineColor = PiecePalette::Rim(color);
    chip.outlineThickness = 3;
    if (silhouette == PieceSilhouette::Circle) {
        chip.shape = UiShape::Ellipse;
    } else if (silhouette == PieceSilhouette::Square) {
        chip.cornerRadius = place.size.x * 0.2f;
    } else {
        chip.shape = UiShape::Polygon;
        // The outline is halved to fit the -0.5 to 0.5 range used by the other polygons, so a
        // palette point at 1 lands on the edge of the chip.
        for (Vector2 p : PiecePalette::Outline(silhouette)) chip.points.push_back({p.x * 0.5f, p.y * 0.5f});
    }
    return chip;
}

}  // namespace Zestora::Scripts::Menus

namespace Zestora::Scripts::Menus {
// A missing child or one without a UiText is skipped silently, so a menu layout may leave out
// optional texts. A mistyped path therefore shows up only as a text that never changes.
void SetText(engine::GameObject& root, std::string_view path, std::string text) {
    engine::GameObject* obj = root.Find(path);
    if (auto* label = obj ? obj->GetComponent<engine::UiText>() : nullptr) label->text = std::move(text);
}
}  // namespace Zestora::Scripts::Menus
