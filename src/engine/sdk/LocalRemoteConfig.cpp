/*
 * Fetches a set of string settings and serves them by key, keeping the last good answer on disk
 * for runs that cannot fetch. FetchConfigs only adds to pending_; Pump later passes finished
 * entries to Complete, which either takes over the parsed answer and stores it or calls FallBack.
 * Three members share the state: values_ is what GetString reads, cached_ the last good set, and
 * origin_ tells where values_ came from. FetchCompleted is raised after both outcomes, once the
 * values are in place.
 */
#include "engine/sdk/LocalRemoteConfig.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/net/Net.h"

namespace engine {

LocalRemoteConfig::LocalRemoteConfig(Net& net, const ServiceSettings& settings)
    : net_(net),
      url_(settings.remoteConfigUrl),
      timeoutSeconds_(settings.remoteConfigTimeoutSeconds),
      maxBytes_(settings.remoteConfigMaxBytes) {
    if (!settings.dataDir.empty()) cacheFile_ = settings.dataDir / kCacheFile;
    // Fills cached_ only. Until a first fetch completes, GetString returns the caller's fallbacks
    // and origin() stays Default, even with a good cache file.
    LoadCache();
}

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ParseAnswer(const std::string& body,
                                                                        std::string& reason) {
    // With exceptions switched off a syntax error yields a discarded value, which has to be tested
    // before anything else.
    nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded()) {
        reason = "not JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        reason = std::string("a JSON ") + document.type_name() + ", not an object";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document.items()) {
        // One wrong value rejects the whole answer, so a set is never half applied:
        // {"a":"1","b":2} gives nullopt and the reason 'the value of "b" is a number, not a
        // string'. An empty object is valid and gives an empty set.
        if (!value.is_string()) {
            reason = "the value of \"" + key + "\" is a " + value.type_name() + ", not a string";
            return std::nullopt;
        }
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

void LocalRemoteConfig::LoadCache() {
    if (cacheFile_.empty()) return;
    std::ifstream in(cacheFile_, std::ios::binary);
    // A file that cannot be opened, as on a first run, is passed over without a log line; only one
    // that fails to parse is reported.
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    cached_ = ParseAnswer(text.str(), reason);
    if (!cached_)
        Log("remote config: the cache " + cacheFile_.string() + " is unusable (" + reason + "), ignored");
}

// Written beside and renamed over the old one, so a kill leaves the old cache or the new one.
void LocalRemoteConfig::StoreCache(const std::string& body) const {
    if (cacheFile_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(cacheFile_.parent_path(), error);
    std::filesystem::path partial = cacheFile_;
    partial += ".partial";
    {
        // The inner block closes the stream before the rename. The flush is tested because a full
        // disk may show only then, and returning there keeps the old cache.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << body;
        if (!out.flush()) {
            Log("remote config: cannot write the cache " + partial.string());
            return;
        }
    }
    std::filesystem::rename(partial, cacheFile_, error);
    if (error) Log("remote config: cannot store the cache " + cacheFile_.string() + ": " + error.message());
}

void LocalRemoteConfig::FetchConfigs(const ConfigUserAttributes& user, const ConfigAppAttributes& /*app*/) {
    if (url_.empty()) {
        // An entry without a request still goes through Pump, so FetchCompleted is never raised
        // inside this call, with or without an address.
        pending_.push_back(Pending{});
        return;
    }
    RequestOptions options;
    // Seconds become whole milliseconds, 2.5 giving 2500. The connect limit is then lowered if
    // needed, so that it does not exceed the limit for the whole request.
    options.timeout = std::chrono::milliseconds(static_cast<long>(timeoutSeconds_ * 1000.0));
    options.connectTimeout = std::min(options.connectTimeout, options.timeout);
    options.maxResponseBytes = static_cast<std::size_t>(maxBytes_);
    options.headers.push_back("Accept: application/json");
    if (!userId_.empty()) options.headers.push_back("X-Tavorin-User-Id: " + userId_);
    options.headers.push_back(std::string("X-Tavorin-Expansion-Flag: ") + (user.expansionFlag ? "1" : "0"));
    pending_.push_back(Pending{net_.Get(url_, options)});
}

std::string LocalRemoteConfig::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    // The fallback covers missing keys only; a key present with an empty string returns that empty
    // string.
    return it == values_.end() ? std::string(fallback) : it->second;
}

void LocalRemoteConfig::Pump() {
    if (pending_.empty()) return;
    // Answers are handed out in the order the fetches were asked for; a handler may fetch again.
    std::vector<Pending> done;
    // Stops at the first request still running, so a later one that is already done waits behind
    // it. Finished entries are moved out before any is completed, because a handler that fetches
    // again appends to pending_; its new entry waits for the next Pump.
    while (!pending_.empty() && (!pending_.front().request || pending_.front().request->done())) {
        done.push_back(std::move(pending_.front()));
        pending_.erase(pending_.begin());
    }
    for (const Pending& pending : done) Complete(pending);
}

void LocalRemoteConfig::Complete(const Pending& pending) {
    if (!pending.request) {
        FallBack("");
    } else if (!pending.request->ok()) {
        FallBack("fetch failed (" + pending.request->error() + ")");
    } else {
        std::string reason;
        if (std::optional<Values> values = ParseAnswer(pending.request->body(), reason)) {
            values_ = std::move(*values);
            origin_ = ConfigOrigin::Remote;
            // The fresh answer also becomes the fallback for this run, so a later failed fetch
            // returns to it and not to what the file held at start. The body is stored as
            // received, and LoadCache puts it through the same ParseAnswer.
            cached_ = values_;
            StoreCache(pending.request->body());
        } else {
            FallBack("the answer is " + reason);
        }
    }
    FetchCompleted.Raise(ConfigFetchResponse{origin_});
}

// NOTE: a failed fetch falls back to the last good answer (this run's or an earlier run's, as kept
// in the cache), never to nothing when something good was once received.
void LocalRemoteConfig::FallBack(const std::string& reason) {
    if (cached_) {
        values_ = *cached_;
        origin_ = ConfigOrigin::Cached;
    } else {
        values_.clear();
        origin_ = ConfigOrigin::Default;
    }
    // An empty reason marks a fetch made without an address, which is normal and logs nothing.
    if (!reason.empty())
        Log("remote config: " + reason + "; using the " + (cached_ ? "cached values" : "defaults"));
}

}  // namespace engine
