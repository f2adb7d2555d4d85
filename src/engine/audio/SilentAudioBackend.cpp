/*
 * Gives callers the backend without a device through the AudioBackend interface.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
