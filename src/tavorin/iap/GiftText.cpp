/*
 * Turns a gift's counts into one comma-separated line in a fixed order, leaving out counts of zero
 * or less; a gift with nothing to list gives an empty string.
 */
#include "tavorin/iap/GiftText.h"

#include <vector>

std::string GiftText(const Zestora::Scripts::Core::TavShopGiftDTO& gift) {
    std::vector<std::string> parts;
    auto add = [&parts](int count, const char* one, const char* many) {
        if (count > 0) parts.push_back(std::to_string(count) + " " + (count == 1 ? one : many));
    };
    add(gift.gems, "gem", "gems");
    // These five counts share one entry: 1, 0, 2, 0 and 0 become "3 boosts".
    const int boosts = gift.MulticolorCandyCount + gift.StripesCount + gift.MarmaladeCount +
                       gift.FreeMoveCount + gift.ExplodeAreaCount;
    add(gift.BombCount, "bomb", "bombs");
    add(gift.ExtraMovesCount, "extra moves", "extra moves");
    add(boosts, "boost", "boosts");
    add(gift.addLife, "life", "lives");
    if (gift.removeAds) parts.emplace_back("no adverts");
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}
