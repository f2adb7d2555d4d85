#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ui/UiBuilders.h"
#include "zestora/level/BoostType.h"

namespace engine {
class GameObject;
}

namespace Zestora::Scripts::Menus {

// The shared look of the level's menus: a dimmed screen, a rounded card with a coloured ribbon,
// chunky buttons, gold stars, gem and heart icons, and a small glyph per boost.
namespace MenuLook {
inline constexpr engine::Color kCard = engine::Color::Rgb(0x2a3766);
inline constexpr engine::Color kCardEdge = engine::Color::Rgb(0x5a6fc0);
inline constexpr engine::Color kInset = engine::Color::Rgb(0x1d274d);
inline constexpr engine::Color kInk = engine::Color::Rgb(0xf4f6ff);
inline constexpr engine::Color kSoftInk = engine::Color::Rgb(0xb8c4ff);
inline constexpr engine::Color kGold = engine::Color::Rgb(0xffd54f);
inline constexpr engine::Color kGoldEdge = engine::Color::Rgb(0xc98a12);
inline constexpr engine::Color kGreen = engine::Color::Rgb(0x3fbf62);
inline constexpr engine::Color kBlue = engine::Color::Rgb(0x4c8df6);
inline constexpr engine::Color kRed = engine::Color::Rgb(0xe84a5f);
inline constexpr engine::Color kPurple = engine::Color::Rgb(0x9b6cf2);
inline constexpr engine::Color kOrange = engine::Color::Rgb(0xff9f43);
inline constexpr engine::Color kGem = engine::Color::Rgb(0x4cd3e2);
inline constexpr engine::Color kEmptyStar = engine::Color::Rgb(0x17203f);
}  // namespace MenuLook

// The parts of a popup built by CreatePopup.
struct PopupParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* panel = nullptr;
    engine::UiText* title = nullptr;
};

// A full-screen menu object (inactive) under `parent`: "Dim" darkens and blocks the board,
// "Panel" is the card of `panelSize` with the ribbon "Panel/Header" and its text "Panel/Header/Title".
PopupParts CreatePopup(engine::GameObject& parent, std::string name, engine::Vector2 panelSize,
                       std::string title, engine::Color ribbon, std::string panelName = "Panel");
// A text that shrinks to fit its place, in the menus' ink unless told otherwise.
engine::UiText& Label(engine::GameObject& parent, const char* name, const engine::UiPlace& place,
                      std::string text, float size, engine::Color color = MenuLook::kInk, bool bold = false);
// A gem icon with the text "Amount" on the right half of a button, named "Price".
void AddPriceTag(engine::UiButton& button);
engine::UiButton& CreateMenuButton(engine::GameObject& parent, std::string name, const engine::UiPlace& place,
                                   std::string label, engine::Color face);
// A round red button with a cross at the card's upper-right corner, named "Close".
engine::UiButton& CreateCloseButton(engine::GameObject& panel);
// A cog of eight square teeth, as fractions of its rect about the centre (the settings glyph).
std::vector<engine::Vector2> GearPoints();
// A soft gold ring near the top of a card, and inside it an empty square `pictureName` of
// `pictureSize` for the card's picture; returns the picture's object.
engine::GameObject& CreatePictureHalo(engine::GameObject& card, std::string pictureName, float pictureSize);
// The green "OkBtn" at the foot of a card and its close cross, both running `close`.
void CreateOkAndCloseButtons(engine::GameObject& card, std::string label, std::function<void()> close,
                             float width = 240);
// Three stars "Star1".."Star3" in a row inside `place`; the middle one sits higher and larger.
engine::UiRect& CreateStarRow(engine::GameObject& parent, std::string name, const engine::UiPlace& place);
// Lights the first `count` stars of a row made by CreateStarRow.
void SetStars(engine::GameObject& row, int count);
engine::UiImage& CreateGemIcon(engine::GameObject& parent, std::string name, const engine::UiPlace& place);
engine::UiImage& CreateHeartIcon(engine::GameObject& parent, std::string name, const engine::UiPlace& place);
// A rounded tile with a glyph that tells the boost apart by shape as well as by colour.
engine::UiImage& CreateBoostTile(engine::GameObject& parent, std::string name, const engine::UiPlace& place,
                                 Level::BoostType type);
// A small piece-like chip for a target of colour `color` (-1: any colour).
engine::UiImage& CreateTargetChip(engine::GameObject& parent, std::string name, const engine::UiPlace& place,
                                  int color);
// Star outline points (fractions of the rect about its centre).
[[nodiscard]] std::vector<engine::Vector2> StarPoints(float inner = 0.45f);

}  // namespace Zestora::Scripts::Menus

namespace Zestora::Scripts::Menus {
// Sets the text of the UiText at `path` below `root`; a missing one is skipped.
void SetText(engine::GameObject& root, std::string_view path, std::string text);
}  // namespace Zestora::Scripts::Menus
