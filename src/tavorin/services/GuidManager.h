#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "tavorin/common/TavorinPrefKeys.h"

// Holds the player's identifier: a random UUID made on the first launch and kept in the
// preference store from then on. Survives scene loads.
class GuidManager : public engine::Component {
public:
    static inline GuidManager* THIS = nullptr;
    static constexpr const char* USERGUID_VAULT_KEY = Tavorin::Scripts::PrefKeys::UserGuid;

    std::string userGuid;

    ~GuidManager() override;
    void Awake() override;

    // The identifier: the one in memory, else the stored one, else a new one (stored at once).
    const std::string& UserGuid();

    // 36 characters, lower-case hexadecimal digits in groups 8-4-4-4-12 (version 4).
    [[nodiscard]] static std::string NewUuid();

private:
    static inline const engine::RunStatics::Hook statics_{"GuidManager", THIS};
};
