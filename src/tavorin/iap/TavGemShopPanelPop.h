#pragma once
#include <vector>

#include "engine/render/ui/UiText.h"
#include "tavorin/popups/TavorinPopup.h"

// The gem shop: a short list of offers, the full list behind "More offers", and the player's gems.
class TavGemShopPanelPop : public Tavorin::Scripts::Popups::TavorinPopup {
public:
    static constexpr const char* kPath = "Popups/TavGemShopPanelPop";

    engine::Handle<engine::GameObject> SimplePanel, AllPanel;
    engine::Handle<engine::UiText> gemText;
    std::vector<engine::Handle<engine::GameObject>> appleHide;

    // Opens the shop on the map's popup screen, after the click.
    static void Open(engine::Engine& engine);

    void Start() override;
    void MoreOffersOnClick();
    void OnCloseButtonPressed();
};
