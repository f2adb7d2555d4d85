#pragma once
#include "engine/core/Component.h"
#include "zestora/core/PrefKeys.h"

namespace engine {
class Engine;
}

namespace Zestora::Scripts::Menus {

// The prompt asking the player to rate the game. "Rate" opens the store page through the
// application and remembers it ("Rated" = 1): the prompt is not offered again. "Later" closes it.
class RatePrompt : public engine::Component {
public:
    static constexpr const char* kTemplate = "Templates/Rate";
    static constexpr const char* kRatedKey = Core::PrefKeys::Rated;

    void Confirm();
    void Later();
};

// Registers the prompt's template, built with its look and buttons.
void RegisterRateTemplate(engine::Engine& engine);

}  // namespace Zestora::Scripts::Menus
