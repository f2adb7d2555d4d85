/*
 * Keeps a running count per field pointer; a count that drops to zero is erased, so finding the
 * key alone answers Any.
 */
#include "zestora/items/EffectsInProgress.h"

namespace Zestora::Scripts::Items {

EffectsInProgress::Scope::Scope(const Level::FieldBoard* field) : field_(field), generation_(EffectsInProgress::generation_) {
    ++running_[field_];
}

EffectsInProgress::Scope::~Scope() {
    // ResetStatics raised the number, so the entry here may belong to a newer scope.
    if (generation_ != EffectsInProgress::generation_) return;
    auto it = running_.find(field_);
    if (it == running_.end()) return;
    if (--it->second <= 0) running_.erase(it);
}

bool EffectsInProgress::Any(const Level::FieldBoard* field) { return running_.contains(field); }

void EffectsInProgress::ResetStatics() {
    running_.clear();
    ++generation_;
}

}  // namespace Zestora::Scripts::Items
