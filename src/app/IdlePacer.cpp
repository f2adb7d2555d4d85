#include "app/IdlePacer.h"

#include <algorithm>

namespace app {

double IdlePacer::After(const Frame& frame) {
    stillFrames_ = frame.drawn ? 0 : stillFrames_ + 1;
    if (framesAfterWake_ > 0) --framesAfterWake_;
    if (frame.drawn || frame.keepAwake || !frame.inputIdle || framesAfterWake_ > 0 ||
        stillFrames_ < kStillFramesBeforeSleep)
        return 0;
    // NOTE: while dozing, whatever falls due meanwhile on a picture that has been still for a
    // second (a timer, a tween's delay) starts up to kDoze late; any input ends the wait at once.
    double due = frame.secondsUntilBusy;
    if (due <= 0 && stillFrames_ >= kStillFramesBeforeDoze) due = kDoze;
    if (frame.netBusy) due = std::min(due, kNetPoll);
    due = std::min(due, kLongestWait);
    return due >= kShortestWait ? due : 0;
}

}  // namespace app
