/*
 * Drives web transfers through one libcurl multi handle and keeps file reads in a list of their
 * own. Start() refuses a request, queues a file read or hands a NetTransfer to libcurl. Pump()
 * runs the file reads, drops unwanted transfers, lets libcurl work and completes what has
 * finished. transfers_ owns every transfer whose easy handle is in the multi handle, so a handle
 * must be taken out before its transfer is erased.
 */
#include "engine/net/Net.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/net/CurlSupport.h"
#include "engine/net/NetTransfer.h"

namespace engine {
namespace {

// Upper bound of one wait inside PumpUntilDone, so the limit is honoured closely.
constexpr int kPollSliceMs = 10;

}  // namespace

Net::Net() {
    if (curl_support::EnsureGlobalInit()) multi_ = curl_multi_init();
    if (multi_ == nullptr) Log("net: libcurl could not start; every request will fail");
}

// The order matters: easy handles leave the multi handle first, then the transfers go, and the
// multi handle is cleaned up last. Cancel() makes requests that callers still hold read as done.
Net::~Net() {
    for (const auto& read : fileReads_) read.request->Cancel();
    fileReads_.clear();
    for (auto& transfer : transfers_) {
        curl_multi_remove_handle(multi_, transfer->Easy());
        transfer->Request().Cancel();
    }
    transfers_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

std::shared_ptr<NetRequest> Net::Get(std::string url, RequestOptions options) {
    return Start(std::move(url), "GET", {}, {}, std::move(options));
}

std::shared_ptr<NetRequest> Net::Post(std::string url, std::string body, std::string contentType,
                                      RequestOptions options) {
    return Start(std::move(url), "POST", std::move(body), std::move(contentType), std::move(options));
}

std::shared_ptr<NetRequest> Net::Start(std::string url, std::string method, std::string body,
                                       std::string contentType, RequestOptions options) {
    auto request = std::make_shared<NetRequest>(std::move(url));
    // url has been moved into the request, so it is read back from there.
    auto check = curl_support::CheckUrl(request->url());
    // check.scheme is copied, not moved, because the file test below still needs it.
    NetTransfer::Setup setup{std::move(method), check.scheme, std::move(body), std::move(contentType),
                             std::move(options)};
    if (!check.problem.empty()) {
        NetTransfer(request, std::move(setup)).Fail(check.problem);
        return request;
    }
    if (check.scheme == "file") {
        // The read waits for the next Pump(), so the caller has the request before it ends.
        fileReads_.push_back({request, std::move(setup.method), std::move(setup.options)});
        return request;
    }
    auto transfer = std::make_unique<NetTransfer>(request, std::move(setup));
    if (multi_ == nullptr || transfer->Easy() == nullptr) {
        transfer->Fail("could not start the transfer");
        return request;
    }
    // Ownership goes to transfers_ only once libcurl has taken the handle; on failure the transfer
    // is destroyed on return.
    if (curl_multi_add_handle(multi_, transfer->Easy()) != CURLM_OK) {
        transfer->Fail("could not queue the transfer");
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

void Net::Pump() {
    // Comes before the null check because file reads need no multi handle.
    RunFileReads();
    if (multi_ == nullptr) return;
    // Unwanted transfers go first, so libcurl does no more work for them.
    ReleaseFinished();
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    CompleteFinished();
}

bool Net::PumpUntilDone(const NetRequest& request, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    Pump();
    while (!request.done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The time left is cut to whole milliseconds, so less than one counts as none. Without a
        // multi handle, waiting has nothing to wait for.
        if (left.count() <= 0 || multi_ == nullptr) return request.done();
        // With 25 ms left this waits at most 10, with 4 left at most 4.
        const int wait = static_cast<int>(std::min<long long>(left.count(), kPollSliceMs));
        curl_multi_poll(multi_, nullptr, 0, wait, nullptr);
        Pump();
    }
    return true;
}

void Net::RunFileReads() {
    // The swap empties fileReads_ first, so each read is tried once and the loop walks a list
    // nothing else can change.
    std::vector<FileUrlRead> reads;
    reads.swap(fileReads_);
    // The queued read holds one reference itself, so a count of 1 means nobody else wants the
    // answer and the file is not opened.
    for (const auto& read : reads)
        if (read.request.use_count() > 1) read.Run();
}

void Net::ReleaseFinished() {
    // Collected first, because Release() erases from transfers_ and would upset a loop over it.
    std::vector<const NetTransfer*> cancelled;
    for (const auto& transfer : transfers_)
        if (transfer->Request().done() || transfer->Abandoned()) cancelled.push_back(transfer.get());
    for (const auto* transfer : cancelled) Release(transfer);
}

void Net::CompleteFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* transfer = reinterpret_cast<NetTransfer*>(owner);
        if (transfer == nullptr) continue;
        // Finish() must come before Release(), which destroys the transfer. The result is also
        // read first, since the message does not outlive removing its handle.
        transfer->Finish(message->data.result);
        Release(transfer);
    }
}

void Net::Release(const NetTransfer* transfer) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [transfer](const auto& owned) { return owned.get() == transfer; });
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, (*it)->Easy());
    transfers_.erase(it);
}

Reachability Net::Reachability() const {
    return reachabilityOverride_ ? *reachabilityOverride_ : ProbeReachability();
}

// The type is written engine::Reachability because inside Net the bare name means the method.
bool Net::IsReachable() const {
    return Reachability() != engine::Reachability::NotReachable;
}

void Net::SetReachabilityOverride(std::optional<engine::Reachability> value) {
    reachabilityOverride_ = value;
}

}  // namespace engine
