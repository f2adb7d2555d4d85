#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"

namespace engine {
class Random;
}

namespace Tavorin::Scripts::Loading {

using PictureList = std::vector<engine::Handle<engine::GameObject>>;

// Hides every loading picture.
void HideLoadingPictures(const PictureList& pictures);
// Shows one picture: a draw n from 1 to 4 picks entry n, or the first when the list is shorter.
// Returns the index shown, or -1 for an empty list.
int ShowRandomLoadingPicture(const PictureList& pictures, engine::Random& random);

}  // namespace Tavorin::Scripts::Loading
