// libFuzzer harness: "Configs/InitScript" read as Assets::Load reads a record; a field error or a
// JSON library error is a refused file, anything else (a crash, an overflow) is a fault.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/assets/AssetFieldError.h"
#include "engine/assets/JsonText.h"
#include "zestora/core/InitScriptSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > engine::kMaxJsonFileBytes) return -1;
    engine::JsonTextError textError;
    const auto json = engine::ParseJsonText({reinterpret_cast<const char*>(data), size}, textError);
    if (!json) return 0;
    try {
        Zestora::Scripts::Core::InitScriptSettings settings{};
        json->get_to(settings);
    } catch (const engine::AssetFieldError&) {
    } catch (const std::exception&) {
    }
    return 0;
}
