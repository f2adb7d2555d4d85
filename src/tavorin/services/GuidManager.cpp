#include "tavorin/services/GuidManager.h"

#include <array>
#include <random>

#include "engine/Engine.h"
#include "engine/core/RunStatics.h"

GuidManager::~GuidManager() {
    if (THIS == this) THIS = nullptr;
}

void GuidManager::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    engine::Publish(THIS, this);
    (void)UserGuid();
}

const std::string& GuidManager::UserGuid() {
    if (!userGuid.empty()) return userGuid;
    userGuid = engine().prefs().GetString(USERGUID_VAULT_KEY, "");
    if (!userGuid.empty()) return userGuid;
    userGuid = NewUuid();
    engine().prefs().SetString(USERGUID_VAULT_KEY, userGuid);
    engine().prefs().Save();
    return userGuid;
}

// NOTE: from the system's random source, not the game's seeded one: the game's stream starts
// from the same seed on every device and would hand every player the same identifier.
std::string GuidManager::NewUuid() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t bits = device();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<unsigned char>(bits >> (8 * j));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0xf];
    }
    return text;
}
