/*
 * Registers a renderer with the engine's graphics while it is enabled, and translates sorting
 * layer names to and from numbers.
 */
#include "engine/render/Renderer.h"

#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"

namespace engine {

void Renderer::OnEnable() {
    engine().graphics().Add(this);
}
void Renderer::OnDisable() {
    engine().graphics().Remove(this);
}

std::string_view Renderer::sortingLayerName() const {
    return engine().graphics().sortingLayers().NameOf(sortingLayer);
}

void Renderer::sortingLayerName(std::string_view name) {
    if (auto value = engine().graphics().sortingLayers().ValueOf(name)) {
        // Only the number is kept, so renumbering the layer later does not move this renderer.
        sortingLayer = *value;
        return;
    }
    Log("render: unknown sorting layer \"" + std::string(name) + "\" on " + gameObject().name());
}

}  // namespace engine
