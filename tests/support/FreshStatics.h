#pragma once
#include "engine/core/RunStatics.h"

namespace testsupport {

// The run's statics (published instances, event lists, hooks, counters) back at their start values
// when made and again when gone; Reset() does it in between. Every test that builds game objects
// starts from here, so none of them keeps its own list of what to clear.
class FreshStatics {
public:
    FreshStatics() { Reset(); }
    ~FreshStatics() { Reset(); }
    FreshStatics(const FreshStatics&) = delete;
    FreshStatics& operator=(const FreshStatics&) = delete;

    static void Reset() { engine::RunStatics::ResetAll(); }
};

}  // namespace testsupport
