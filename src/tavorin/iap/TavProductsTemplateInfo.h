#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/ui/UiText.h"

// A buy button of the gem shop: shows the store's price once known and buys its product.
class TavProductsTemplateInfo : public engine::Component {
public:
    // Store prices at or below this are no price at all.
    static constexpr double kLeastPrice = 0.01;

    std::string productsId;
    engine::Handle<engine::UiText> localizedPriceText;
    std::string defaultText = "loading";

    void Start() override;
    void Update() override;
    void Buy();

private:
    void ShowPrice(const std::string& text);
};
