/*
 * Switches loading pictures on and off, skipping handles that give no object.
 */
#include "tavorin/loading/LoadingPictures.h"

#include "engine/random/Random.h"

namespace Tavorin::Scripts::Loading {

void HideLoadingPictures(const PictureList& pictures) {
    for (const auto& picture : pictures)
        if (engine::GameObject* o = picture.get()) o->SetActive(false);
}

int ShowRandomLoadingPicture(const PictureList& pictures, engine::Random& random) {
    HideLoadingPictures(pictures);
    // Drawn before the empty check, so even an empty list advances the random stream.
    const int n = random.Range(1, 5);
    if (pictures.empty()) return -1;
    // With 3 pictures, n = 2 gives index 1 and n = 4 falls back to 0, so the first appears twice
    // as often as the others.
    const int index = static_cast<int>(pictures.size()) < n ? 0 : n - 1;
    if (engine::GameObject* o = pictures[static_cast<std::size_t>(index)].get()) o->SetActive(true);
    return index;
}

}  // namespace Tavorin::Scripts::Loading
