#pragma once
#include "engine/core/Component.h"

namespace Tavorin::Scripts::TavSystems {

// A marker of the main scene; it holds nothing and does nothing.
class TavPlayerSystem : public engine::Component {};

}  // namespace Tavorin::Scripts::TavSystems
