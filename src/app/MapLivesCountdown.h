#pragma once
#include "engine/core/GameObject.h"

namespace app {

// The lives widget of the map's header: the number of lives moves onto the heart of the "Lives"
// pill of `bar`, and the pill's body shows the time to the next life, or "   Full", written by the
// widget that brings lives back.
void BuildLivesCountdown(engine::GameObject& bar);

}  // namespace app
