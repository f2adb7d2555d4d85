#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "tavorin/iap/TavProducts.h"

// The gem shop's product records; a record may be listed more than once.
class TavGemShopPanelManager : public engine::Component {
public:
    static inline TavGemShopPanelManager* THIS = nullptr;

    std::vector<engine::Handle<TavProducts>> TavProductses;

    // The records of THIS in order, each once (the first of each identifier).
    [[nodiscard]] static std::vector<TavProducts*> GetDistinctTavProductses();
    // Their identifiers, in order, each once.
    [[nodiscard]] static std::vector<std::string> GetDistincProductIds();
    // The first distinct record of `productsId`, or null.
    [[nodiscard]] static TavProducts* Find(const std::string& productsId);

private:
    engine::InstanceSlot<TavGemShopPanelManager> slot_{THIS, this};

    static inline const engine::RunStatics::Hook statics_{"TavGemShopPanelManager", THIS};
};
