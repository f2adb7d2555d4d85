/*
 * Puts each logged event into a durable queue and, when a collector address is set, delivers it
 * from there in batches. LogEvent only appends; the network side is driven by Pump, which has to
 * be called repeatedly and does one step per call: finish the request that is done, or send the
 * next batch. inFlight_ holds the single running request and sentIds_ the ids it carries, so
 * Finish can match the answer against them. Fail moves nextTry_ into the future, and Pump sends
 * nothing before that time.
 */
#include "engine/sdk/LocalAnalytics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// Wall-clock time, because queued_at must still mean something when the event is sent by a later
// run; the engine clock behind Now() serves only the retry delays.
[[nodiscard]] std::int64_t UnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

LocalAnalytics::LocalAnalytics(Net& net, const Clock& clock, const ServiceSettings& settings)
    : net_(net),
      clock_(clock),
      url_(settings.analyticsUrl),
      batchSize_(settings.analyticsBatchSize),
      queueFile_(settings.dataDir.empty() ? std::filesystem::path{} : settings.dataDir / kQueueFile),
      maxQueued_(settings.analyticsMaxQueued) {}

// Go through here rather than touching queue_, which stays null until the first call.
AnalyticsQueue& LocalAnalytics::Queue() {
    if (!queue_) queue_ = AnalyticsQueue::Open(queueFile_, maxQueued_);
    return *queue_;
}

LocalAnalytics::~LocalAnalytics() {
    // What is on its way stays queued: the next run sends it again and the collector drops the copy.
    if (inFlight_) inFlight_->Cancel();
}

bool LocalAnalytics::CheckAndFixDependencies(CheckDone done, std::string& /*error*/) {
    checkDone_ = std::move(done);
    return true;
}

bool LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters,
                              std::string& error) {
    nlohmann::json params = nlohmann::json::object();
    // A parameter name given twice keeps its last value, since the assignment overwrites the key.
    for (const AnalyticsParameter& p : parameters) params[p.name] = p.value;
    const nlohmann::json body = {
        {"name", name}, {"params", std::move(params)}, {"queued_at", UnixMilliseconds()}};
    // The replace handler swaps invalid UTF-8 for U+FFFD; with the default handler dump would
    // throw on such a name or value.
    return Queue().Append(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error);
}

double LocalAnalytics::Now() const {
    return clock_.unscaledTime();
}

void LocalAnalytics::Pump() {
    // The check is answered on the frame after it was asked: nothing here can be missing.
    if (checkDone_) std::exchange(checkDone_, nullptr)(DependencyStatus::Available);
    // Stands before the first use of Queue(), so without an address pumping neither opens the
    // queue nor sends. The dependency check above is answered either way.
    if (url_.empty()) return;
    if (inFlight_) {
        if (inFlight_->done()) Finish();
        return;
    }
    if (Queue().Count() > 0 && Now() >= nextTry_) Send();
}

void LocalAnalytics::Send() {
    const std::vector<AnalyticsQueue::Event> events = Queue().Oldest(batchSize_);
    if (events.empty()) return;
    // Joined as text because event.body is already serialised JSON from LogEvent; putting it into
    // a json value as a string would quote and escape it a second time.
    std::string body = "{\"source\":" + nlohmann::json(Queue().source()).dump() + ",\"events\":[";
    sentIds_.clear();
    for (const AnalyticsQueue::Event& event : events) {
        if (!sentIds_.empty()) body += ',';
        body += "{\"id\":" + std::to_string(event.id) + ",\"event\":" + event.body + '}';
        sentIds_.push_back(event.id);
    }
    body += "]}";
    RequestOptions options;
    options.maxResponseBytes = 256 * 1024;
    inFlight_ = net_.Post(url_, std::move(body), "application/json", options);
}

void LocalAnalytics::Finish() {
    // Emptied first, so that each return below leaves no request in flight and a later Pump can
    // send again.
    const std::shared_ptr<NetRequest> request = std::exchange(inFlight_, nullptr);
    if (!request->ok()) return Fail(request->error());
    const nlohmann::json answer = nlohmann::json::parse(request->body(), nullptr, false);
    if (answer.is_discarded() || !answer.is_object() || !answer.contains("accepted") ||
        !answer["accepted"].is_array())
        return Fail("the answer is not {\"accepted\": [...]}");
    std::unordered_set<std::int64_t> accepted;
    for (const auto& id : answer["accepted"])
        if (id.is_number_integer()) accepted.insert(id.get<std::int64_t>());
    std::vector<std::int64_t> confirmed;
    // Walks the ids that were sent, not those in the answer, so an id the collector names without
    // having been asked about it removes nothing.
    for (std::int64_t id : sentIds_)
        if (accepted.count(id)) confirmed.push_back(id);
    if (!Queue().Remove(confirmed)) return Fail("the queue could not drop the delivered events");
    delivered_ += confirmed.size();
    // The confirmed part is already gone from the queue here, so the retry carries only the rest:
    // with 10 sent and 7 confirmed, 7 are removed and counted, 3 stay and the back-off starts.
    if (confirmed.size() < sentIds_.size())
        return Fail(std::to_string(sentIds_.size() - confirmed.size()) +
                    " events of the batch were not confirmed");
    failures_ = 0;
    nextTry_ = Now();
}

void LocalAnalytics::Fail(const std::string& reason) {
    ++failures_;
    // The first failure waits 1 s, the third 4 s, and the seventh would give 64 s and is cut to 60
    // s. Limiting the exponent to 16 keeps the power small however long the collector stays away.
    const double wait =
        std::min(kLongestBackOffSeconds, kFirstBackOffSeconds * std::pow(2.0, std::min(failures_ - 1, 16)));
    nextTry_ = Now() + wait;
    Log("analytics: delivery to the collector failed (" + reason + "); " + std::to_string(Queue().Count()) +
        " events stay queued, next try in " + std::to_string(static_cast<int>(wait)) + " s");
}

}  // namespace engine
