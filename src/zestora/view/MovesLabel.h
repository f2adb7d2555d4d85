#pragma once
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class UiText;
}

namespace Zestora::Scripts::View {

// The moves or seconds left of the level in play: a caption ("Moves" / "Time") and the number
// (seconds as m:ss), red when few are left.
class MovesLabel : public engine::Component {
public:
    engine::Handle<engine::UiText> caption;
    engine::Handle<engine::UiText> value;
    // At or below this many moves (or seconds ÷ 6) the number turns red.
    int warnAt = 5;

    void Update() override;

    // The number as shown: "12" for moves, "1:05" for 65 seconds.
    [[nodiscard]] static std::string Format(int limit, bool timed);
};

}  // namespace Zestora::Scripts::View
