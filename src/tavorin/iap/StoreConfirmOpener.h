#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/events/Subscription.h"
#include "engine/sdk/PurchaseStore.h"

// Opens the confirm dialog whenever the services' store asks for one (on the frame after).
class StoreConfirmOpener : public engine::Component {
public:
    void Update() override;

private:
    const engine::PurchaseStore* watched_ = nullptr;
    engine::Subscription subscription_;
    std::optional<engine::ProductInfo> asked_;
};
