/*
 * Works as a small scheduler inside a wait condition. The constructor makes one entry per non-null
 * piece and starts those already due; each KeepWaiting starts more and asks Finished about the
 * entries. Once all are finished, a closing pass runs a single time, guarded by done_.
 */
#include "zestora/level/WaitWhileDestroyPipeline.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/items/Item.h"

namespace Zestora::Scripts::Level {

WaitWhileDestroyPipeline::WaitWhileDestroyPipeline(const std::vector<Items::Item*>& items,
                                                   const std::vector<float>& delays) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        Items::Item* item = items[i];
        if (!item) continue;
        // The first non-null piece supplies the clock. Without one there are no entries, and the
        // first check ends the wait.
        if (!engine_) engine_ = &item->engine();
        entries_.push_back(
            {item->handle<Items::Item>(), i < delays.size() ? std::max(0.0f, delays[i]) : 0.0f});
    }
    // Must be set before StartDue, which measures the delays from it: created at 10 with delay
    // 0.5, a piece starts at the first check from 10.5 on.
    created_ = Now();
    StartDue(created_);
}

double WaitWhileDestroyPipeline::Now() const {
    return engine_ ? engine_->clock().time() : 0.0;
}

void WaitWhileDestroyPipeline::StartDue(double now) {
    for (Entry& e : entries_) {
        if (e.started || now - created_ < e.delay) continue;
        // Set even when the piece is already gone, since Finished would otherwise wait for this
        // entry forever.
        e.started = true;
        e.startedAt = now;
        if (Items::Item* item = e.item.get()) item->DestroyItem(true, true, nullptr, false, false);
    }
}

bool WaitWhileDestroyPipeline::Finished(const Entry& e, double now) const {
    if (!e.started) return false;
    const Items::Item* item = e.item.get();
    if (!item || !item->destroying) return true;
    // The limit counts from the piece's own start, so a long delay does not use it up.
    return now - e.startedAt > kGiveUpSeconds;
}

bool WaitWhileDestroyPipeline::KeepWaiting() {
    if (done_) return false;
    const double now = Now();
    StartDue(now);
    for (const Entry& e : entries_)
        if (!Finished(e, now)) return true;
    done_ = true;
    int stuck = 0;
    for (const Entry& e : entries_) {
        Items::Item* item = e.item.get();
        if (!item) continue;
        if (item->destroying) ++stuck;
        // Pieces the combination turned into special pieces may match again from the next pass on.
        if (!item->destroying) item->dontDestroyForThisCombine = false;
    }
    if (stuck > 0)
        engine::Log("WaitWhileDestroyPipeline: " + std::to_string(stuck) +
                    " piece(s) still destroying, going on");
    return false;
}

}  // namespace Zestora::Scripts::Level
