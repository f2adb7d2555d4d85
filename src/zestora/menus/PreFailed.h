#pragma once
#include "engine/core/Component.h"

namespace Zestora::Scripts::Menus {

// The framework's continue offer shown after a failed level.
// NOTE: only the variant switch the game flow uses so far; the offer's buttons come with the menus.
class PreFailed : public engine::Component {
public:
    // The offer was opened because a time bomb ran out.
    bool bombFailed = false;

    void SetBombFailed() { bombFailed = true; }
};

}  // namespace Zestora::Scripts::Menus
