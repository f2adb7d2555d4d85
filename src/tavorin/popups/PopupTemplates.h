#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace Tavorin::Scripts::Popups {

// The authored look of a popup card, read from the asset at the popup's path (all optional).
struct PopupLook {
    std::string title;
    std::string body;
    engine::Vector2 size{440, 380};
    engine::Color color = engine::Color::Rgb(0x2b1f63);
    engine::Color outline = engine::Color::Rgb(0xffd36b);
};

[[nodiscard]] PopupLook LoadPopupLook(engine::Engine& engine, const std::string& popupPath);

// Registers the template "Popups/<className>": a full-canvas root with an animator (whose "Close"
// state shrinks and fades the card), a rounded card with the look's title, and then whatever
// `fill` adds (the popup's own component first of all). The root is built inactive and activated
// at the end, so every component is created with its fields already filled in.
void RegisterPopupTemplate(engine::Engine& engine, const std::string& className,
                           std::function<void(engine::GameObject& root, engine::GameObject& card)> fill);

}  // namespace Tavorin::Scripts::Popups
