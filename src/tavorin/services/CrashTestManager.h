#pragma once
#include "engine/core/Component.h"

// A development button's target: Crash() does nothing in the shipped game.
class CrashTestManager : public engine::Component {
public:
    void Crash() {}
};
