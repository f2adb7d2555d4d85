#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessLevel.h"
#include "engine/Engine.h"
#include "zestora/core/WalletFixture.h"

namespace rewards_test {

// The wallet on the shipped content (the fixture empties the reward caches with the other statics).
class RewardWorld : public wallet_test::WalletFixture {
protected:
    // The wallet with `lives` lives of a cap of 5.
    wallet_test::InitScript& WalletWithLives(int lives) {
        auto& wallet = Wallet();
        wallet_test::InitScript::lifes(lives);
        return wallet;
    }
    // A boost's stored count.
    int Boost(const char* name) { return Prefs().GetInt(name, 0); }
};

}  // namespace rewards_test
