/*
 * Builds the map's road and decorations from the level points, then draws them as pre-painted
 * pictures or, failing that, as plain shapes. Build samples the road first, because Scatter
 * measures every decoration's distance to it. Draw tries DrawTiles and falls back to DrawContent,
 * and the pictures are themselves painted through DrawContent, so both ways show the same ground,
 * road and pieces. The pictures belong to one back end, scale and width held in `grid_`; a change
 * there drops them, as does disabling the component.
 */
#include "zestora/map/MapLandscape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "zestora/map/Path.h"

namespace Zestora::Scripts::MapScripts {
namespace {

using engine::Color;
using engine::Vector2;

// Decorations are authored content: the same map on every launch, so they come from a fixed hash
// rather than from the game's random source.
float Hash01(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // The low 24 bits over 2^24 fit a float exactly, so the result reaches 0 but never 1. Callers
    // rely on that: Hash01 times 3, cut to an int, is 0, 1 or 2.
    return static_cast<float>(n & 0xffffffu) / static_cast<float>(0x1000000);
}

// Heights (in map units) where one region of ground gives way to the next.
constexpr float kRegionHeight = 16.0f;

struct Region {
    Color ground, groundDark;
};
// Ordered from the bottom of the map upwards. Scatter and DrawPiece test for regions 2 and 3 by
// number, so a new order here must be carried over there.
constexpr std::array<Region, 4> kRegions{{
    {Color::Rgb(0x8fd16a), Color::Rgb(0x6fb552)},  // meadow
    {Color::Rgb(0xc9c85c), Color::Rgb(0xa8a743)},  // autumn wood
    {Color::Rgb(0xf2cf86), Color::Rgb(0xe0b567)},  // desert
    {Color::Rgb(0xe4eef8), Color::Rgb(0xc9dbee)},  // snow
}};

// Heights outside the table take the nearest region. With the bottom at -10, a height of 25 gives
// 35 / 16, cut to 2, the desert; everything from 48 units above the bottom is snow.
int RegionIndex(float y, float bottom) {
    return std::clamp(static_cast<int>((y - bottom) / kRegionHeight), 0,
                      static_cast<int>(kRegions.size()) - 1);
}

}  // namespace

void MapLandscape::Build(const std::vector<Vector2>& points, engine::Rect ground) {
    points_ = points;
    area = ground;
    road_.clear();
    // The road follows the same curve as the marker: sample the Catmull-Rom parts directly.
    const int n = static_cast<int>(points.size());
    // Each curve part needs a neighbour on both sides, so the first and last parts repeat their
    // own end point. The count is signed so that i - 1 can go below zero and be clamped.
    for (int i = 0; i + 1 < n; ++i) {
        const Vector2 p0 = points[static_cast<std::size_t>(std::max(0, i - 1))];
        const Vector2 p1 = points[static_cast<std::size_t>(i)];
        const Vector2 p2 = points[static_cast<std::size_t>(i + 1)];
        const Vector2 p3 = points[static_cast<std::size_t>(std::min(n - 1, i + 2))];
        // Stops one step short of the part's end, since the next part starts there with s = 0. Ten
        // points give 9 * 12 samples and the closing point, 109 in all.
        for (int s = 0; s < 12; ++s)
            road_.push_back(Path::CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / 12));
    }
    // Closes the road at the last point, which no part has added. A single point gives a road of
    // one sample, and no points leave it empty.
    if (!points.empty()) road_.push_back(points.back());
    Scatter();
}

// Measures to the road's samples, not to the lines between them. Level points count as 0.4 nearer
// than they are, which keeps more room around the buttons, so the result can be negative. Without
// a road it stays at 1e9 and every place is clear.
float MapLandscape::DistanceToRoad(Vector2 p) const {
    float best = 1e9f;
    for (const Vector2& r : road_) best = std::min(best, Vector2::Distance(p, r));
    for (const Vector2& r : points_) best = std::min(best, Vector2::Distance(p, r) - 0.4f);
    return best;
}

// Each random choice takes the next seed, so the order and number of Hash01 calls decide the whole
// layout. One more call anywhere moves every decoration placed after it.
void MapLandscape::Scatter() {
    pieces_.clear();
    const float bottom = area.y;
    std::uint32_t seed = 1;
    // Ponds first, then everything else keeps clear of them.
    for (float y = bottom + 6; y < area.y + area.h - 4; y += 9.5f) {
        const float side = Hash01(seed++) < 0.5f ? -1.0f : 1.0f;
        const float dx = Hash01(seed++);
        // Ponds lie 2.6 to 3.8 units to either side of world x = 0, whatever the position of the
        // area, and up to 3 units above their step.
        const Vector2 at{side * (2.6f + dx * 1.2f), y + Hash01(seed++) * 3};
        if (DistanceToRoad(at) < 1.8f) continue;
        const int region = RegionIndex(at.y, bottom);
        const float size = 1.0f + Hash01(seed++) * 0.5f;
        // The variant of a pond or dune is its region, unlike the random 0 to 2 of other pieces;
        // DrawPiece reads it to freeze ponds in the snow.
        pieces_.push_back({region == 2 ? Deco::Dune : Deco::Pond, at, size, region});
    }
    // The first `ponds` entries stay in front of the rest: the check below looks at these alone,
    // and the sort at the end leaves them out, so they are drawn beneath everything else.
    const std::size_t ponds = pieces_.size();
    // The same density of tries on any ground, however wide or tall.
    constexpr float kTriesPerSquareUnit = 0.8f;
    // An area of 12 by 80 gives 768 tries; many of them place nothing.
    const int tries = static_cast<int>(area.w * area.h * kTriesPerSquareUnit);
    for (int i = 0; i < tries; ++i) {
        const float fx = Hash01(seed++);
        const Vector2 at{area.x + fx * area.w, area.y + Hash01(seed++) * area.h};
        const float clear = DistanceToRoad(at);
        // Measured from the middle of the road, whose edge DrawRoad puts at 0.39, so small pieces
        // keep clear of the border.
        if (clear < 0.75f) continue;
        // Ends at the first pond that is too near. A pond of size 1.5 keeps other pieces 2.85
        // units from its centre.
        bool free = true;
        for (std::size_t k = 0; k < ponds && free; ++k)
            free = Vector2::Distance(pieces_[k].at, at) > 1.9f * pieces_[k].size;
        if (!free) continue;
        const int region = RegionIndex(at.y, bottom);
        // The three hashes from here on are taken before the tree check below can reject the
        // piece, so a try uses five seeds once it gets this far and two if it stops earlier.
        const float roll = Hash01(seed++);
        const float size = 0.7f + Hash01(seed++) * 0.6f;
        Piece piece{Deco::Bush, at, size, static_cast<int>(Hash01(seed++) * 3)};
        // The thresholds are cumulative: in the meadow 0.35, 0.6 and 0.9 mean 35% round trees, 25%
        // bushes, 30% flowers and the remaining 10% rocks. The default case is the snow, as
        // RegionIndex never exceeds 3.
        switch (region) {
            case 0:
                piece.kind = roll < 0.35f  ? Deco::RoundTree
                             : roll < 0.6f ? Deco::Bush
                             : roll < 0.9f ? Deco::Flower
                                           : Deco::Rock;
                break;
            case 1:
                piece.kind = roll < 0.45f   ? Deco::Pine
                             : roll < 0.7f  ? Deco::RoundTree
                             : roll < 0.88f ? Deco::Bush
                                            : Deco::Rock;
                break;
            case 2:
                piece.kind = roll < 0.4f ? Deco::Cactus : roll < 0.75f ? Deco::Rock : Deco::Flower;
                break;
            default:
                piece.kind = roll < 0.6f ? Deco::SnowPine : roll < 0.85f ? Deco::Rock : Deco::Bush;
                break;
        }
        // Small pieces may come close to the road; trees keep their distance.
        if ((piece.kind == Deco::RoundTree || piece.kind == Deco::Pine || piece.kind == Deco::SnowPine) &&
            clear < 1.1f)
            continue;
        pieces_.push_back(piece);
    }
    // Lower pieces stand in front of higher ones.
    std::stable_sort(pieces_.begin() + static_cast<std::ptrdiff_t>(ponds), pieces_.end(),
                     [](const Piece& a, const Piece& b) { return a.at.y > b.at.y; });
}

// Blends from one region's colour to the next. At 14.4 units above the bottom f is 0.9, so t is
// 0.5 and the colour lies halfway between meadow and autumn wood; up to 12.8 units it is pure
// meadow.
Color MapLandscape::GroundAt(float y) const {
    const float f =
        std::clamp((y - area.y) / kRegionHeight, 0.0f, static_cast<float>(kRegions.size()) - 1.0f);
    const int i = static_cast<int>(f);
    // At the top f is exactly 3, and the cap keeps j inside the table; both colours are then the
    // snow.
    const int j = std::min(i + 1, static_cast<int>(kRegions.size()) - 1);
    // The change of ground happens over the last fifth of a region.
    const float t = std::clamp((f - static_cast<float>(i) - 0.8f) / 0.2f, 0.0f, 1.0f);
    return Color::Lerp(kRegions[static_cast<std::size_t>(i)].ground,
                       kRegions[static_cast<std::size_t>(j)].ground, t);
}

void MapLandscape::Draw(engine::DrawList& list, const engine::Graphics& graphics) {
    engine::DrawSettings settings = list.settings();
    settings.layer = sortingLayer;
    settings.order = sortingOrder;
    list.settings(settings);
    if (DrawTiles(list, graphics)) return;
    engine::Rect view = graphics.camera().VisibleWorldRect();
    // DrawContent tests only a piece's anchor, so the view is widened to keep pieces whose anchor
    // has just left the screen.
    DrawContent(list, {view.x - 1.5f, view.y - 1.5f, view.w + 3, view.h + 3});
}

// Pictures are given back while the map is hidden; the next Draw finds an empty grid and paints
// them again.
void MapLandscape::OnDisable() {
    DropTiles();
    Renderer::OnDisable();
}

// The order is back to front: ground, road, then pieces as Scatter arranged them. Callers must
// pass a view wider than what they show, because a piece is skipped as soon as its anchor is
// outside.
void MapLandscape::DrawContent(engine::DrawList& list, const engine::Rect& view) const {
    DrawGround(list, view);
    DrawRoad(list, view);
    for (const Piece& piece : pieces_)
        if (view.Contains(piece.at)) DrawPiece(list, piece);
}

// The pictures the camera sees, painted on first sight; the next one beyond either end of the
// view is painted ahead of need a band of rows a frame, so a drag seldom waits for a whole one.
bool MapLandscape::DrawTiles(engine::DrawList& list, const engine::Graphics& graphics) {
    engine::RenderBackend* backend = graphics.backend();
    const engine::Camera2D& camera = graphics.camera();
    const float ppu = camera.PixelsPerUnit();
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones, before anything divides by it.
    if (!backend || !(ppu > 0)) return false;
    const engine::Rect view = camera.VisibleWorldRect();
    // Spans both the area and the view, so the pictures also cover a screen wider than the map.
    const float left = std::min(area.x, view.x), right = std::max(area.x + area.w, view.x + view.w);
    // A view that became narrower keeps the present pictures; only one reaching past their sides
    // needs new ones. On the first call the grid has no back end, which also leads here.
    if (backend != grid_.backend || ppu != grid_.pixelsPerUnit || left < grid_.left || right > grid_.right) {
        // Must come before the new grid is stored, since DropTiles finds the old back end in
        // `grid_`.
        DropTiles();
        grid_ = {backend, ppu, left, right, static_cast<int>(std::ceil((right - left) * ppu))};
    }
    const float tileHeight = static_cast<float>(kTileRows) / ppu;
    // Indices count from world height 0, so those below it are negative and need floor; a plain
    // cast would round towards zero. At 64 pixels per unit a picture is 2 units high, and an area
    // starting at -10 with its margin of 2.5 has -7 as its lowest index.
    const int lowest = static_cast<int>(std::floor((area.y - kTileMargin) / tileHeight));
    const int highest = static_cast<int>(std::floor((area.y + area.h + kTileMargin) / tileHeight));
    const int from = std::max(lowest, static_cast<int>(std::floor(view.y / tileHeight)));
    const int to = std::min(highest, static_cast<int>(std::floor((view.y + view.h) / tileHeight)));
    // Two pictures beyond either end of the view are kept, one more than is painted ahead, so a
    // small drag back and forth repaints nothing. The texture is released inside the test, which
    // runs once per tile.
    std::erase_if(tiles_, [&](const Tile& tile) {
        const bool far = tile.index < from - 2 || tile.index > to + 2;
        if (far && tile.texture) backend->DestroyImage(tile.texture);
        return far;
    });
    if (pending_.painter && (pending_.index < from - 2 || pending_.index > to + 2)) pending_ = {};
    const float width = static_cast<float>(grid_.width) / ppu;
    // Pictures in view cannot wait, so a missing one is painted whole in this frame; if it was
    // already begun ahead of need, only its remaining rows are left to do.
    for (int index = from; index <= to; ++index) {
        const Tile* tile = FindTile(index);
        if (!tile) {
            if (pending_.painter && pending_.index == index) {
                tile = &FinishTile(index, *pending_.painter);
                pending_ = {};
            } else {
                tile = &FinishTile(index, *StartTile(index));
            }
        }
        // A tile whose picture could not be made stays in the list with texture 0, so it is not
        // tried again each frame; Draw then uses plain shapes as long as that tile is in view.
        if (!tile->texture) return false;
        list.Image(tile->texture, {grid_.left + width / 2, (static_cast<float>(index) + 0.5f) * tileHeight},
                   {width, tileHeight});
    }
    // Only one picture is worked on at a time, the lower neighbour first; the upper one gets its
    // turn once the lower is there or lies below the map.
    if (from - 1 >= lowest && !FindTile(from - 1)) {
        PaintAhead(from - 1);
    } else if (to + 1 <= highest && !FindTile(to + 1)) {
        PaintAhead(to + 1);
    }
    return true;
}

// One step a frame: the outlines, then the rows a band at a time, then the picture handed over.
void MapLandscape::PaintAhead(int index) {
    // A picture of 128 rows takes four bands, so with the start and the handover it is ready after
    // six calls.
    constexpr int kRowsPerFrame = 32;
    if (!pending_.painter) {
        pending_ = {index, StartTile(index)};
    } else if (!pending_.painter->done()) {
        pending_.painter->PaintRows(kRowsPerFrame);
    } else {
        // Uses the index the painter was started with; `index` may name another picture by now, as
        // the view can move while one is being painted.
        FinishTile(pending_.index, *pending_.painter);
        pending_ = {};
    }
}

const MapLandscape::Tile* MapLandscape::FindTile(int index) const {
    for (const Tile& tile : tiles_)
        if (tile.index == index) return &tile;
    return nullptr;
}

std::unique_ptr<engine::ShapePainter> MapLandscape::StartTile(int index) const {
    const float tileHeight = static_cast<float>(kTileRows) / grid_.pixelsPerUnit;
    const float width = static_cast<float>(grid_.width) / grid_.pixelsPerUnit;
    const engine::Rect band{grid_.left, static_cast<float>(index) * tileHeight, width, tileHeight};
    engine::DrawList shapes;
    // The shapes come from a band widened by the margin, while the camera below frames the band
    // itself. A tree standing across a border is thus drawn into both pictures, each cutting off
    // its own part, and they join without a seam.
    DrawContent(shapes, {band.x - kTileMargin, band.y - kTileMargin, band.w + 2 * kTileMargin,
                         band.h + 2 * kTileMargin});
    engine::Camera2D camera;
    camera.position = {band.x + band.w / 2, band.y + band.h / 2};
    // Half the band's height over half of its pixel rows gives the same pixels per unit as the
    // screen, so the picture is shown without scaling.
    camera.orthographicSize = tileHeight / 2;
    camera.viewportSize = {static_cast<float>(grid_.width), static_cast<float>(kTileRows)};
    return std::make_unique<engine::ShapePainter>(shapes, camera, grid_.width, kTileRows);
}

// Works for a fresh painter and a half-finished one alike, because it asks for the rows of a whole
// picture. The returned reference holds only until `tiles_` changes.
const MapLandscape::Tile& MapLandscape::FinishTile(int index, engine::ShapePainter& painter) {
    painter.PaintRows(kTileRows);
    tiles_.push_back({index, grid_.backend->CreateImage(grid_.width, kTileRows, painter.rgba())});
    return tiles_.back();
}

// Textures are released only while the back end that made them is still the one in use; otherwise
// the old pointer is merely compared, never called. Clearing the grid makes the next DrawTiles set
// up a new one.
void MapLandscape::DropTiles() {
    for (const Tile& tile : tiles_)
        if (tile.texture && grid_.backend && grid_.backend == engine().graphics().backend())
            grid_.backend->DestroyImage(tile.texture);
    tiles_.clear();
    pending_ = {};
    grid_ = {};
}

void MapLandscape::DrawGround(engine::DrawList& list, const engine::Rect& view) const {
    constexpr float kBand = 0.5f;
    // Bands start at multiples of 0.5 rather than at the edge of the view, so their colours stay
    // in place while scrolling and match across neighbouring pictures.
    const float from = std::max(area.y, std::floor(view.y / kBand) * kBand);
    const float to = std::min(area.y + area.h, view.y + view.h);
    const float cx = view.x + view.w / 2;
    for (float y = from; y < to; y += kBand) {
        const Color c = GroundAt(y + kBand / 2);
        // Bands overlap by 0.02 so that no gap shows between them.
        list.FillRect({cx, y + kBand / 2}, {view.w, kBand + 0.02f}, c);
    }
    // Soft patches of darker grass give the ground some texture.
    std::uint32_t seed = 7000;
    // Walks the whole area, not just the view, and moves the seed on by two per step before
    // testing visibility, so each patch looks the same in every view. The sizes below read the
    // following seeds without using them up.
    for (float y = area.y; y < area.y + area.h; y += 1.7f) {
        const float fx = Hash01(seed++);
        const Vector2 at{area.x + fx * area.w, y + Hash01(seed++)};
        if (!view.Contains(at)) continue;
        const int region = RegionIndex(at.y, area.y);
        Color dark = kRegions[static_cast<std::size_t>(region)].groundDark;
        dark.a = 0.55f;
        list.FillEllipse(at, {1.2f + Hash01(seed) * 1.4f, 0.45f + Hash01(seed + 1) * 0.3f}, dark);
    }
}

void MapLandscape::DrawRoad(engine::DrawList& list, const engine::Rect& view) const {
    const Color edge = Color::Rgb(0x9a6a3a);
    const Color sand = Color::Rgb(0xf6dfa4);
    const Color dash = Color::Rgb(0xffffff, 0.85f);
    auto visible = [&view](Vector2 a, Vector2 b) { return view.Contains(a) || view.Contains(b); };
    // The whole border is laid before any sand; done segment by segment, the border of one would
    // cover the sand of the one before. The circles fill the gaps at the bends.
    for (std::size_t i = 0; i + 1 < road_.size(); ++i)
        if (visible(road_[i], road_[i + 1])) {
            list.Line(road_[i], road_[i + 1], 0.78f, edge);
            list.FillCircle(road_[i], 0.39f, edge);
        }
    for (std::size_t i = 0; i + 1 < road_.size(); ++i)
        if (visible(road_[i], road_[i + 1])) {
            list.Line(road_[i], road_[i + 1], 0.58f, sand);
            list.FillCircle(road_[i], 0.29f, sand);
        }
    // Every third sample gets a dot: with 12 samples between levels that is four per stretch, the
    // first on the level point itself.
    for (std::size_t i = 0; i < road_.size(); i += 3)
        if (view.Contains(road_[i])) list.FillCircle(road_[i], 0.06f, dash);
}

// Offsets are relative to the anchor and grow with the size. No shape may reach further from the
// anchor than kTileMargin, or the edges of the pictures would cut it off; the tallest, a pine of
// size 1.3, ends about 1.72 above it.
void MapLandscape::DrawPiece(engine::DrawList& list, const Piece& p) const {
    const float s = p.size;
    const Color shadow = Color::Rgb(0x000000, 0.16f);
    switch (p.kind) {
        case Deco::RoundTree: {
            const Color leaves[] = {Color::Rgb(0x3f9b45), Color::Rgb(0xd9822b), Color::Rgb(0x2f8a5a)};
            const Color leaf = leaves[p.variant % 3];
            list.FillEllipse(p.at + Vector2{0.05f, -0.05f} * s, Vector2{0.5f, 0.16f} * s, shadow);
            list.FillRect(p.at + Vector2{0, 0.22f} * s, Vector2{0.14f, 0.45f} * s, Color::Rgb(0x7a4a26));
            list.FillCircle(p.at + Vector2{0, 0.68f} * s, 0.42f * s,
                            Color::Lerp(leaf, Color::Black(), 0.25f));
            list.FillCircle(p.at + Vector2{-0.05f, 0.74f} * s, 0.36f * s, leaf);
            list.FillCircle(p.at + Vector2{-0.14f, 0.86f} * s, 0.13f * s,
                            Color::Lerp(leaf, Color::White(), 0.35f));
            break;
        }
        case Deco::Pine:
        case Deco::SnowPine: {
            const Color green = p.kind == Deco::Pine ? Color::Rgb(0x2e7d4f) : Color::Rgb(0x3b7a6a);
            list.FillEllipse(p.at + Vector2{0.05f, -0.04f} * s, Vector2{0.4f, 0.13f} * s, shadow);
            list.FillRect(p.at + Vector2{0, 0.12f} * s, Vector2{0.12f, 0.26f} * s, Color::Rgb(0x6b4423));
            // Three tiers, each narrower, higher and paler than the last. Their bases are 0.3
            // apart and each is 0.5 tall, so every tier covers the tip of the one below.
            for (int k = 0; k < 3; ++k) {
                const float w = (0.46f - 0.11f * static_cast<float>(k)) * s;
                const float base = (0.22f + 0.3f * static_cast<float>(k)) * s;
                const std::array<Vector2, 3> tri{{{-w, 0}, {w, 0}, {0, 0.5f * s}}};
                list.FillPolygon(p.at + Vector2{0, base}, tri,
                                 Color::Lerp(green, Color::White(), 0.08f * static_cast<float>(k)));
                if (p.kind == Deco::SnowPine) {
                    // At 0.28 of its 0.5 height a tier still has 0.44 of its half width, so a cap
                    // of 0.45 covers the tip from side to side.
                    const std::array<Vector2, 3> cap{
                        {{-w * 0.45f, 0.28f * s}, {w * 0.45f, 0.28f * s}, {0, 0.5f * s}}};
                    list.FillPolygon(p.at + Vector2{0, base}, cap, Color::Rgb(0xffffff));
                }
            }
            break;
        }
        case Deco::Bush: {
            // The colour follows the region at the anchor, pale in the snow; the variant of a bush
            // plays no part.
            const Color c = RegionIndex(p.at.y, area.y) == 3 ? Color::Rgb(0xb9d3e6) : Color::Rgb(0x4faa4a);
            list.FillEllipse(p.at + Vector2{0, -0.02f}, Vector2{0.36f, 0.1f} * s, shadow);
            list.FillCircle(p.at + Vector2{-0.14f, 0.12f} * s, 0.16f * s,
                            Color::Lerp(c, Color::Black(), 0.15f));
            list.FillCircle(p.at + Vector2{0.14f, 0.12f} * s, 0.15f * s,
                            Color::Lerp(c, Color::Black(), 0.15f));
            list.FillCircle(p.at + Vector2{0, 0.2f} * s, 0.19f * s, c);
            break;
        }
        case Deco::Rock: {
            const Color c = RegionIndex(p.at.y, area.y) == 2 ? Color::Rgb(0xc08a5a) : Color::Rgb(0x9aa2ad);
            list.FillEllipse(p.at, Vector2{0.3f, 0.2f} * s, Color::Lerp(c, Color::Black(), 0.3f));
            list.FillEllipse(p.at + Vector2{-0.03f, 0.04f} * s, Vector2{0.26f, 0.16f} * s, c);
            list.FillEllipse(p.at + Vector2{-0.1f, 0.09f} * s, Vector2{0.08f, 0.04f} * s,
                             Color::Rgb(0xffffff, 0.45f));
            break;
        }
        case Deco::Flower: {
            const Color petals[] = {Color::Rgb(0xff6f91), Color::Rgb(0xffe066), Color::Rgb(0xffffff)};
            const Color petal = petals[p.variant % 3];
            for (int k = 0; k < 3; ++k) {
                // k runs over left, middle and right; k % 2 is 1 only for the middle flower, which
                // stands a little higher.
                const Vector2 at =
                    p.at + Vector2{0.18f * static_cast<float>(k - 1), 0.06f * static_cast<float>(k % 2)} * s;
                list.FillCircle(at, 0.07f * s, petal);
                list.FillCircle(at, 0.03f * s, Color::Rgb(0xf29e38));
            }
            break;
        }
        case Deco::Cactus: {
            const Color c = Color::Rgb(0x4f9a5a);
            list.FillEllipse(p.at, Vector2{0.3f, 0.08f} * s, shadow);
            list.FillRect(p.at + Vector2{0, 0.4f} * s, Vector2{0.2f, 0.8f} * s, c, 0.1f * s);
            list.FillRect(p.at + Vector2{-0.2f, 0.45f} * s, Vector2{0.14f, 0.36f} * s, c, 0.07f * s);
            list.FillRect(p.at + Vector2{0.2f, 0.55f} * s, Vector2{0.14f, 0.3f} * s, c, 0.07f * s);
            break;
        }
        case Deco::Pond: {
            // The variant holds the region here, and 3 is the snow.
            const bool ice = p.variant == 3;
            const Color rim = ice ? Color::Rgb(0xa9c7e4) : Color::Rgb(0x5a9e4a);
            const Color water = ice ? Color::Rgb(0xcfe6fb) : Color::Rgb(0x4aa8e0);
            list.FillEllipse(p.at, Vector2{1.25f, 0.7f} * s, rim);
            list.FillEllipse(p.at, Vector2{1.1f, 0.58f} * s, water);
            list.FillEllipse(p.at + Vector2{-0.35f, 0.18f} * s, Vector2{0.35f, 0.08f} * s,
                             Color::Rgb(0xffffff, 0.5f));
            break;
        }
        case Deco::Dune: {
            list.FillEllipse(p.at, Vector2{1.3f, 0.45f} * s, Color::Rgb(0xe6b866));
            list.FillEllipse(p.at + Vector2{-0.2f, 0.1f} * s, Vector2{0.9f, 0.25f} * s, Color::Rgb(0xf7d89a));
            break;
        }
    }
}

}  // namespace Zestora::Scripts::MapScripts
