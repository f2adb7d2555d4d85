#pragma once
#include "engine/core/Component.h"

namespace Zestora::Scripts::Core {

// The rate-us prompt on the map. Once the player goes to the store page it is never offered again.
class RatePrompt : public engine::Component {
public:
    // The confirm button: opens the store page, remembers "Rated" and closes the prompt.
    void OnConfirm();
    // The dismiss button: closes the prompt; it may be offered again later.
    void OnClose();
};

}  // namespace Zestora::Scripts::Core
