#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/NetRequest.h"
#include "engine/net/RequestOptions.h"

struct curl_slist;

namespace engine {

// One libcurl easy handle with its buffers, owned by Net while the transfer runs.
class NetTransfer {
public:
    struct Setup {
        std::string method;  // "GET" or "POST"
        std::string scheme;  // as CheckUrl found it
        std::string body;
        std::string contentType;
        RequestOptions options;
    };

    NetTransfer(std::shared_ptr<NetRequest> request, Setup setup);
    ~NetTransfer();
    NetTransfer(const NetTransfer&) = delete;
    NetTransfer& operator=(const NetTransfer&) = delete;

    // The easy handle (a CURL*), or null when libcurl refused the set-up.
    [[nodiscard]] void* Easy() const { return easy_; }
    [[nodiscard]] NetRequest& Request() const { return *request_; }
    [[nodiscard]] const std::string& Method() const { return setup_.method; }
    // Nobody but this transfer holds the request any more.
    [[nodiscard]] bool Abandoned() const { return request_.use_count() == 1; }

    // Moves the outcome of a finished transfer into the request; logs a failure.
    void Finish(int curlCode);
    // Ends the request without a transfer result, e.g. when it could not even start.
    void Fail(const std::string& reason);

private:
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
    bool Configure();
    bool ConfigureLimits();
    bool ConfigureHeaders();

    std::shared_ptr<NetRequest> request_;
    Setup setup_;
    void* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string received_;
    std::array<char, 256> detail_{};
    bool tooLarge_ = false;
};

}  // namespace engine
