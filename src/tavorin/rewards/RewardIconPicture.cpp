/*
 * Draws reward pictures out of simple UI shapes, one free function for each picture. Set looks the
 * function up by name in the Pictures table, gives it a fresh child object to draw in through a
 * Painter, and falls back to Plain for names the table lacks. The Painter turns fractions of the
 * icon's side into canvas units, so the same numbers serve icons of different sizes. Offsets count
 * from the centre with y upwards, and later shapes lie over earlier ones, so the order of calls in
 * a picture matters.
 */
#include "tavorin/rewards/RewardIconPicture.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ui/UiBuilders.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiImage;
using engine::UiShape;
using engine::Vector2;

// Shapes of one picture, sized in fractions of the icon's side.
class Painter {
public:
    Painter(GameObject& art, float side) : art_(art), s_(side) {}

    // Returns the shape so that the caller can round, turn or outline it. With a side of 200, a
    // size of 0.8 becomes 160 units and an offset of 0.24 becomes 48. Under another parent the
    // fractions still refer to the whole icon's side.
    UiImage& Shape(const char* name, Vector2 size, Vector2 at, Color color, UiShape shape = UiShape::Rect,
                   GameObject* parent = nullptr) {
        UiImage& image =
            engine::CreateUiImage(parent ? *parent : art_, name, {{0.5f, 0.5f}, size * s_, at * s_}, color);
        image.shape = shape;
        image.raycastTarget = false;
        return image;
    }
    // Points run from -0.5 to 0.5 across the shape's own size, not the icon: x = 0.5 in a shape
    // 0.3 wide lies 0.15 of the side from its centre.
    UiImage& Poly(const char* name, Vector2 size, Vector2 at, Color color, std::vector<Vector2> points) {
        UiImage& image = Shape(name, size, at, color, UiShape::Polygon);
        image.points = std::move(points);
        return image;
    }
    void Outline(UiImage& image, Color color, float fraction = 0.04f) {
        image.outlineColor = color;
        // The floor of 1.5 units keeps outlines visible on small icons: at 0.04 a side of 30 would
        // give 1.2, while a side of 100 gives 4.
        image.outlineThickness = std::max(1.5f, fraction * s_);
    }
    void Shine(Vector2 size, Vector2 at) {
        Shape("Shine", size, at, Color::Rgb(0xffffff, 0.55f), UiShape::Ellipse);
    }
    void Label(const char* text, float size, Vector2 at, Color outline) {
        auto& t = engine::CreateUiText(art_, "Label", {{0.5f, 0.5f}, Vector2{0.9f, 0.5f} * s_, at * s_}, text,
                                       size * s_);
        t.bold = true;
        t.outlineColor = outline;
        t.wrap = false;
    }
    [[nodiscard]] float side() const { return s_; }

private:
    GameObject& art_;
    float s_;
};

// Walks round from the top tip, alternating between radius 0.5 and half of `inner`. Star(5, 0.45)
// gives ten points 36 degrees apart, the first at (0, 0.5), the second at radius 0.225.
std::vector<Vector2> Star(int points, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = engine::kPi / 2 + static_cast<float>(i) * engine::kPi / static_cast<float>(points);
        const float r = (i % 2 ? inner : 1.f) * 0.5f;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// Samples the well-known parametric heart curve at 32 points. Its x reaches 16 either way and its
// lowest y is -17, so dividing by 34 fits it into the shape. The 0.06 then lifts it: the notch (i
// = 0) lands at about 0.21 and the tip (i = 16) at -0.44.
std::vector<Vector2> Heart() {
    std::vector<Vector2> pts;
    for (int i = 0; i < 32; ++i) {
        const float t = static_cast<float>(i) / 32.f * 2 * engine::kPi;
        const float x = 16 * std::pow(std::sin(t), 3.f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({x / 34.f, y / 34.f + 0.06f});
    }
    return pts;
}

// The twisted wrapper ends of a wrapped sweet.
void WrapperEnds(Painter& p, Color color) {
    const Color edge = Color::Lerp(color, Color::Black(), 0.35f);
    // The narrow inner edges reach to 0.18 from the centre, while the sweets' bodies are 0.25 wide
    // on either side. Call this before drawing the body, so that the body hides them.
    p.Outline(p.Poly("WrapLeft", {0.3f, 0.46f}, {-0.33f, 0}, color,
                     {{0.5f, 0.12f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.12f}}),
              edge);
    p.Outline(p.Poly("WrapRight", {0.3f, 0.46f}, {0.33f, 0}, color,
                     {{-0.5f, 0.12f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.12f}}),
              edge);
}

void ExtraMoves(Painter& p) {
    p.Outline(p.Shape("Body", {0.8f, 0.8f}, {}, Color::Rgb(0x3fbf62), UiShape::Ellipse), Color::Rgb(0x1f7a3a),
              0.06f);
    p.Shine({0.3f, 0.14f}, {-0.14f, 0.24f});
    p.Label("+5", 0.42f, {0, -0.02f}, Color::Rgb(0x1f5a2a));
}

void ExtraTime(Painter& p) {
    p.Outline(p.Shape("Face", {0.8f, 0.8f}, {0, -0.04f}, Color::Rgb(0xf4f6ff), UiShape::Ellipse),
              Color::Rgb(0x2b6cd6), 0.09f);
    p.Shape("Knob", {0.16f, 0.1f}, {0, 0.4f}, Color::Rgb(0x2b6cd6));
    UiImage& minute = p.Shape("Minute", {0.06f, 0.28f}, {0, 0.08f}, Color::Rgb(0x1d274d));
    minute.cornerRadius = 0.03f * p.side();
    // The offset goes with the turn: at -120 degrees the hand points to about four o'clock, and
    // moving its centre right and down brings its inner end to the hub, which is drawn last to
    // cover the joint.
    UiImage& hour = p.Shape("Hour", {0.06f, 0.2f}, {0.07f, -0.07f}, Color::Rgb(0xe84a5f));
    hour.gameObject().transform().localRotation(-120.f);
    p.Shape("Hub", {0.1f, 0.1f}, {0, -0.04f}, Color::Rgb(0x1d274d), UiShape::Ellipse);
}

void Stripes(Painter& p) {
    WrapperEnds(p, Color::Rgb(0xff9f43));
    UiImage& body = p.Shape("Body", {0.5f, 0.56f}, {}, Color::Rgb(0xff9f43));
    body.cornerRadius = 0.22f * p.side();
    p.Outline(body, Color::Rgb(0xb35f10));
    for (float x : {-0.13f, 0.f, 0.13f}) p.Shape("Stripe", {0.06f, 0.5f}, {x, 0}, Color::Rgb(0xffffff, 0.9f));
    p.Shine({0.16f, 0.08f}, {-0.1f, 0.17f});
}

void Package(Painter& p) {
    WrapperEnds(p, Color::Rgb(0x9b6cf2));
    UiImage& body = p.Shape("Body", {0.5f, 0.5f}, {}, Color::Rgb(0x9b6cf2));
    body.cornerRadius = 0.1f * p.side();
    p.Outline(body, Color::Rgb(0x5a35a8));
    p.Shape("Band", {0.5f, 0.1f}, {}, Color::Rgb(0xffd54f));
    p.Shape("Band2", {0.1f, 0.5f}, {}, Color::Rgb(0xffd54f));
    p.Shine({0.14f, 0.08f}, {-0.13f, 0.15f});
}

void Bomb(Painter& p) {
    // Turned by -35 degrees, the fuse runs from about (0.10, 0.21) to (0.22, 0.39). The cap, drawn
    // later, hides its lower end and the spark sits on its upper one.
    UiImage& fuse = p.Shape("Fuse", {0.08f, 0.22f}, {0.16f, 0.3f}, Color::Rgb(0x8a6a4a));
    fuse.gameObject().transform().localRotation(-35.f);
    p.Outline(p.Shape("Ball", {0.68f, 0.68f}, {-0.04f, -0.08f}, Color::Rgb(0x20183a), UiShape::Ellipse),
              Color::Rgb(0x6a5a9a));
    p.Shape("Cap", {0.2f, 0.12f}, {0.1f, 0.22f}, Color::Rgb(0x4a4060));
    p.Shine({0.18f, 0.12f}, {-0.16f, 0.06f});
    p.Outline(p.Poly("Spark", {0.3f, 0.3f}, {0.25f, 0.38f}, Color::Rgb(0xffe066), Star(5, 0.45f)),
              Color::Rgb(0xff8a2a), 0.02f);
}

void Multicolor(Painter& p) {
    p.Outline(p.Shape("Ball", {0.78f, 0.78f}, {}, Color::Rgb(0x5a3a22), UiShape::Ellipse),
              Color::Rgb(0x2e1c10), 0.05f);
    const Color dots[] = {Color::Rgb(0xe84a5f), Color::Rgb(0xffd54f), Color::Rgb(0x3fbf62),
                          Color::Rgb(0x4c8df6), Color::Rgb(0x9b6cf2), Color::Rgb(0xff9f43)};
    // Six sprinkles, one for each colour in `dots`, stand 60 degrees apart on a ring of 0.22.
    // Turning each 47 degrees further than the last makes them look scattered.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * engine::kPi / 3 + 0.3f;
        UiImage& dot =
            p.Shape("Sprinkle", {0.08f, 0.16f}, {std::cos(a) * 0.22f, std::sin(a) * 0.22f}, dots[i]);
        dot.cornerRadius = 0.04f * p.side();
        dot.gameObject().transform().localRotation(static_cast<float>(i) * 47.f);
    }
    p.Shape("Centre", {0.12f, 0.12f}, {}, Color::Rgb(0xf4f6ff), UiShape::Ellipse);
    p.Shine({0.22f, 0.1f}, {-0.14f, 0.24f});
}

void FreeMove(Painter& p) {
    p.Outline(p.Shape("Disc", {0.8f, 0.8f}, {}, Color::Rgb(0x9b6cf2), UiShape::Ellipse), Color::Rgb(0x5a35a8),
              0.06f);
    const std::vector<Vector2> arrow{{-0.5f, 0.18f}, {0.1f, 0.18f},  {0.1f, 0.5f},   {0.5f, 0},
                                     {0.1f, -0.5f},  {0.1f, -0.18f}, {-0.5f, -0.18f}};
    p.Poly("ArrowRight", {0.46f, 0.24f}, {0.04f, 0.12f}, Color::Rgb(0xffffff), arrow);
    // Uses the right arrow's points; the half turn makes it point left.
    UiImage& back = p.Poly("ArrowLeft", {0.46f, 0.24f}, {-0.04f, -0.12f}, Color::Rgb(0xffd54f), arrow);
    back.gameObject().transform().localRotation(180.f);
}

void ExplodeArea(Painter& p) {
    p.Outline(p.Poly("Burst", {0.9f, 0.9f}, {}, Color::Rgb(0xff9f43), Star(8, 0.62f)), Color::Rgb(0xb34a10),
              0.03f);
    // Both stars have eight tips at the same angles, so the flash's tips, at 0.29 of the side,
    // stay inside the burst's, at 0.45.
    p.Poly("Flash", {0.58f, 0.58f}, {}, Color::Rgb(0xffe066), Star(8, 0.6f));
    p.Shape("Core", {0.22f, 0.22f}, {}, Color::Rgb(0xffffff), UiShape::Ellipse);
}

void Marmalade(Painter& p) {
    UiImage& drop = p.Poly("Drop", {0.66f, 0.82f}, {0, -0.02f}, Color::Rgb(0x3fbf62),
                           {{0, 0.5f},
                            {0.3f, 0.1f},
                            {0.42f, -0.14f},
                            {0.34f, -0.38f},
                            {0, -0.5f},
                            {-0.34f, -0.38f},
                            {-0.42f, -0.14f},
                            {-0.3f, 0.1f}});
    p.Outline(drop, Color::Rgb(0x1f7a3a));
    p.Shine({0.12f, 0.2f}, {-0.12f, -0.06f});
    p.Shape("Glint", {0.06f, 0.06f}, {0.1f, -0.2f}, Color::Rgb(0xffffff, 0.7f), UiShape::Ellipse);
}

void Life(Painter& p) {
    p.Outline(p.Poly("Heart", {0.86f, 0.8f}, {0, -0.02f}, Color::Rgb(0xff4f6d), Heart()),
              Color::Rgb(0x8c1f33));
    p.Shine({0.18f, 0.12f}, {-0.17f, 0.14f});
}

// Lower half shared by both chests, from y = -0.43 to 0.03. The lids and the inside are placed to
// meet that top edge, so moving it means moving them too.
void ChestBody(Painter& p) {
    const Color wood = Color::Rgb(0xb8692e), dark = Color::Rgb(0x6b3414), gold = Color::Rgb(0xffd54f);
    UiImage& body = p.Shape("Body", {0.86f, 0.46f}, {0, -0.2f}, wood);
    body.cornerRadius = 0.06f * p.side();
    p.Outline(body, dark);
    p.Shape("Plank", {0.8f, 0.03f}, {0, -0.22f}, Color::Lerp(wood, dark, 0.5f));
    for (float x : {-0.3f, 0.3f})
        p.Outline(p.Shape("Band", {0.1f, 0.46f}, {x, -0.2f}, gold), Color::Rgb(0xc98a12), 0.02f);
}

void ChestClosed(Painter& p) {
    const Color wood = Color::Rgb(0xc97a3a), dark = Color::Rgb(0x6b3414), gold = Color::Rgb(0xffd54f);
    ChestBody(p);
    // The lid's lower edge at 0.01 laps over the body's top at 0.03, and the latch, drawn after
    // both, bridges the seam.
    UiImage& lid = p.Shape("Lid", {0.9f, 0.32f}, {0, 0.17f}, wood);
    lid.cornerRadius = 0.14f * p.side();
    p.Outline(lid, dark);
    for (float x : {-0.3f, 0.3f})
        p.Outline(p.Shape("LidBand", {0.1f, 0.32f}, {x, 0.17f}, gold), Color::Rgb(0xc98a12), 0.02f);
    p.Outline(p.Shape("Latch", {0.16f, 0.2f}, {0, 0.02f}, gold), Color::Rgb(0xc98a12), 0.025f);
    p.Shape("Keyhole", {0.05f, 0.07f}, {0, 0.01f}, dark, UiShape::Ellipse);
    p.Shine({0.3f, 0.06f}, {-0.18f, 0.27f});
}

void ChestOpen(Painter& p) {
    const Color wood = Color::Rgb(0xc97a3a), dark = Color::Rgb(0x6b3414), gold = Color::Rgb(0xffd54f);
    UiImage& lid = p.Poly("Lid", {0.9f, 0.34f}, {0, 0.3f}, wood,
                          {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.42f, 0.5f}, {-0.42f, 0.5f}});
    p.Outline(lid, dark);
    p.Outline(p.Shape("Inside", {0.8f, 0.14f}, {0, 0.08f}, Color::Rgb(0x3a1a08)), dark, 0.02f);
    for (int i = 0; i < 5; ++i)
        p.Outline(p.Shape("Coin", {0.16f, 0.16f},
                          {-0.24f + 0.12f * static_cast<float>(i), 0.12f + 0.04f * static_cast<float>(i % 2)},
                          gold, UiShape::Ellipse),
                  Color::Rgb(0xc98a12), 0.02f);
    // Has to follow the inside, whose lower edge at 0.01 disappears behind the body's top at 0.03.
    ChestBody(p);
    p.Outline(p.Shape("Latch", {0.16f, 0.12f}, {0, -0.04f}, gold), Color::Rgb(0xc98a12), 0.025f);
}

void Plain(Painter& p) {
    p.Outline(p.Shape("Sweet", {0.7f, 0.7f}, {}, Color::Rgb(0xff6f91), UiShape::Ellipse),
              Color::Rgb(0xb8336a));
    p.Shine({0.2f, 0.1f}, {-0.12f, 0.18f});
}

// Built on first use and then shared by all icons. A new picture needs a function above and an
// entry here; without the entry its name draws Plain and reports nothing.
const std::map<std::string, void (*)(Painter&), std::less<>>& Pictures() {
    static const std::map<std::string, void (*)(Painter&), std::less<>> pictures{
        {"Icons/ExtraMoves", ExtraMoves},
        {"Icons/ExtraTime", ExtraTime},
        {"Icons/Stripes", Stripes},
        {"Icons/Package", Package},
        {"Icons/Bomb", Bomb},
        {"Icons/MulticolorCandy", Multicolor},
        {"Icons/FreeMove", FreeMove},
        {"Icons/ExplodeArea", ExplodeArea},
        {"Icons/Marmalade", Marmalade},
        {"Icons/Life", Life},
        {"Chest/Closed", ChestClosed},
        {"Chest/Open", ChestOpen}};
    return pictures;
}

}  // namespace

void RewardIconPicture::Set(const std::string& sprite) {
    sprite_ = sprite;
    // The old object stays until the frame ends, so it is renamed first. Otherwise a second Set in
    // the same frame could find it again as "Art" and leave the newer drawing in place.
    if (GameObject* old = gameObject().Find("Art")) {
        old->name("ArtGone");
        old->Destroy();
    }
    GameObject& art = gameObject().scene().CreateObject("Art", &transform());
    art.AddComponent<engine::UiRect>().Stretch();
    const auto* rect = gameObject().GetComponent<engine::UiRect>();
    // Taking the shorter side keeps the picture undistorted and within the rect: 80 by 120 gives
    // 80. The size is read only here, so a rect resized later needs another Set. Without a UiRect
    // the side is 100.
    const float side = rect ? std::min(rect->size.x, rect->size.y) : 100.f;
    Painter painter(art, side);
    const auto it = Pictures().find(sprite);
    (it == Pictures().end() ? Plain : it->second)(painter);
}
