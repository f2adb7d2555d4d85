/*
 * Stores named levels in decibels and converts them to linear gains, with a mutex so that one
 * thread may set levels while another mixes.
 */
#include "engine/audio/Mixer.h"

#include <cmath>

namespace engine {

void Mixer::SetFloat(std::string_view name, float db) {
    std::lock_guard lock(mutex_);
    auto it = levels_.find(name);
    if (it == levels_.end()) {
        levels_.emplace(std::string(name), db);
    } else {
        it->second = db;
    }
}

bool Mixer::GetFloat(std::string_view name, float& out) const {
    std::lock_guard lock(mutex_);
    auto it = levels_.find(name);
    if (it == levels_.end()) return false;
    out = it->second;
    return true;
}

float Mixer::Gain(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = levels_.find(name);
    // A name never set plays at full gain.
    return it == levels_.end() ? 1.f : DbToGain(it->second);
}

float Mixer::DbToGain(float db) {
    if (std::isnan(db) || db <= kSilentDb) return 0.f;
    if (db >= 0.f) return 1.f;
    // Only negative levels get here: -20 dB gives 0.1.
    return std::pow(10.f, db / 20.f);
}

}  // namespace engine
