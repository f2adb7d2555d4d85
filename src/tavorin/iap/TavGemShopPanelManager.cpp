/*
 * Collects the shop panel's product records and finds them by id. The id list and Find both build
 * on GetDistinctTavProductses, so the first record with an id wins in each; with no panel the
 * lists are empty and Find gives null.
 */
#include "tavorin/iap/TavGemShopPanelManager.h"

#include <algorithm>

std::vector<TavProducts*> TavGemShopPanelManager::GetDistinctTavProductses() {
    std::vector<TavProducts*> distinct;
    if (!THIS) return distinct;
    for (const auto& handle : THIS->TavProductses) {
        TavProducts* record = handle.get();
        if (!record) continue;
        // Keeps panel order while dropping repeats: ids A, B, A give A, B.
        const bool seen = std::any_of(distinct.begin(), distinct.end(), [record](const TavProducts* p) {
            return p->productsId == record->productsId;
        });
        if (!seen) distinct.push_back(record);
    }
    return distinct;
}

std::vector<std::string> TavGemShopPanelManager::GetDistincProductIds() {
    std::vector<std::string> ids;
    for (const TavProducts* record : GetDistinctTavProductses()) ids.push_back(record->productsId);
    return ids;
}

TavProducts* TavGemShopPanelManager::Find(const std::string& productsId) {
    for (TavProducts* record : GetDistinctTavProductses())
        if (record->productsId == productsId) return record;
    return nullptr;
}
