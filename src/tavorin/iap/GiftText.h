#pragma once
#include <string>

#include "zestora/core/TavShopGiftDTO.h"

// What a pack holds, in a few words: "120 gems, 2 bombs, 5 lives".
[[nodiscard]] std::string GiftText(const Zestora::Scripts::Core::TavShopGiftDTO& gift);
