#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"

namespace Tavorin::Scripts::Menus {

// The player's face on the map marker: one of two avatar pictures, as chosen in the settings
// ("HeadImg": 0 the first, anything else the second).
class PlayerAvatar : public engine::Component {
public:
    static inline PlayerAvatar* THIS = nullptr;

    // The two pictures; exactly one is shown.
    engine::Handle<engine::GameObject> nvImage, nanImage;

    void Start() override;
    // Shows the first picture, or the second when `first` is false.
    void Show(bool first);

private:
    engine::InstanceSlot<PlayerAvatar> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"PlayerAvatar", THIS};
};

}  // namespace Tavorin::Scripts::Menus
