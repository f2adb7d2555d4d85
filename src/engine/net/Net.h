#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/FileUrlRead.h"
#include "engine/net/NetRequest.h"
#include "engine/net/Reachability.h"
#include "engine/net/RequestOptions.h"

namespace engine {

class NetTransfer;

// Asynchronous GET and POST over http, https and file://. Nothing moves until Pump(), which the
// game loop calls once a frame and which never waits on the network. Destroying Net ends every
// unfinished request as "cancelled".
class Net {
public:
    Net();
    ~Net();
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;

    // Never null. A request that cannot start (bad URL, protocol not allowed) comes back done.
    std::shared_ptr<NetRequest> Get(std::string url, RequestOptions options = {});
    std::shared_ptr<NetRequest> Post(std::string url, std::string body, std::string contentType,
                                     RequestOptions options = {});

    void Pump();
    // For tools and tests: pumps, waiting briefly on the sockets in between, until the request is
    // done or the real-time limit has passed. True when the request is done.
    bool PumpUntilDone(const NetRequest& request, std::chrono::milliseconds limit);

    // Transfers still held by Net. Cancelled ones, and ones whose request nobody holds any more, are
    // released on the next Pump().
    [[nodiscard]] std::size_t ActiveCount() const { return transfers_.size() + fileReads_.size(); }

    [[nodiscard]] engine::Reachability Reachability() const;
    [[nodiscard]] bool IsReachable() const;
    // Replaces the probe, for tests; nullopt restores it.
    void SetReachabilityOverride(std::optional<engine::Reachability> value);

private:
    std::shared_ptr<NetRequest> Start(std::string url, std::string method, std::string body,
                                      std::string contentType, RequestOptions options);
    void ReleaseFinished();
    void CompleteFinished();
    void RunFileReads();
    void Release(const NetTransfer* transfer);

    void* multi_ = nullptr;
    std::vector<std::unique_ptr<NetTransfer>> transfers_;
    std::vector<FileUrlRead> fileReads_;
    std::optional<engine::Reachability> reachabilityOverride_;
};

}  // namespace engine
