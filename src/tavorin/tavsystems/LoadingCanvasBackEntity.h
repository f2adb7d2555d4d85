/*
 * A plain record that carries one handle to a game object.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"

namespace Tavorin::Scripts::TavSystems {

struct LoadingCanvasBackEntity {
    engine::Handle<engine::GameObject> LoadingCanvasBack;
};

}  // namespace Tavorin::Scripts::TavSystems
