#pragma once
#include "engine/core/Component.h"

namespace Tavorin::Scripts::Menus {

// Asks the application to quit.
class QuitBtn : public engine::Component {
public:
    void Quit();
};

}  // namespace Tavorin::Scripts::Menus
