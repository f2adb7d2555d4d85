#include "engine/render/Renderer.h"

#include "engine/Engine.h"

namespace engine {

void Renderer::OnEnable() { engine().graphics().Add(this); }
void Renderer::OnDisable() { engine().graphics().Remove(this); }

}  // namespace engine
