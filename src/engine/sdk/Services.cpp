#include "engine/sdk/Services.h"

#include "engine/sdk/LocalAdNetwork.h"

namespace engine {

Services::Services(Net& net, const Clock& clock) : net_(net), clock_(clock) { Reset(); }

Services::~Services() = default;

void Services::ConfigureAds(LocalAdSettings settings) {
    adSettings_ = settings;
    SetAds(nullptr);
}

void Services::SetAds(std::unique_ptr<AdNetwork> network) { ads_ = network ? std::move(network) : MakeAds(); }

void Services::Reset() {
    SetAds(nullptr);
}

void Services::Pump() {
    ads_->Pump();
}

std::unique_ptr<AdNetwork> Services::MakeAds() const { return std::make_unique<LocalAdNetwork>(clock_, adSettings_); }

}  // namespace engine
