// libFuzzer harness: a level file as the game reads it, the text checked, then read and validated,
// both as one level and as the level list.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/JsonText.h"
#include "zestora/level/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > engine::kMaxJsonFileBytes) return -1;
    engine::JsonTextError textError;
    const auto json = engine::ParseJsonText({reinterpret_cast<const char*>(data), size}, textError);
    if (!json) return 0;
    Zestora::Scripts::Level::LevelError error;
    (void)Zestora::Scripts::Level::LevelFile::ReadLevel(*json, error);
    (void)Zestora::Scripts::Level::LevelFile::ReadConfigs(*json, error);
    return 0;
}
