#pragma once

namespace Zestora::Scripts::Core {

// The content of one purchasable shop pack; the wallet credits it when the store confirms the buy.
struct TavShopGiftDTO {
    int gems = 0;
    int MulticolorCandyCount = 0;
    int StripesCount = 0;
    int MarmaladeCount = 0;
    int ExtraMovesCount = 0;
    int FreeMoveCount = 0;
    int ExplodeAreaCount = 0;
    int BombCount = 0;
    bool removeAds = false;
    int infiniteLifeSeconds = 0;  // carried with the pack; the grant does not use it
    int addLife = 0;

    friend bool operator==(const TavShopGiftDTO&, const TavShopGiftDTO&) = default;
};

}  // namespace Zestora::Scripts::Core
