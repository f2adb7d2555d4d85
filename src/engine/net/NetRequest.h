#pragma once
#include <string>

namespace engine {

// One transfer as the caller sees it. Net fills it in on Pump(); once done() it never changes again.
class NetRequest {
public:
    explicit NetRequest(std::string url);
    NetRequest(const NetRequest&) = delete;
    NetRequest& operator=(const NetRequest&) = delete;

    [[nodiscard]] bool done() const { return done_; }
    // The transfer finished and, for HTTP, the status is 2xx. file:// reads have status 0.
    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] long status() const { return status_; }
    [[nodiscard]] const std::string& body() const { return body_; }
    // Empty while running or after success; otherwise "timed out", "HTTP 404", ...
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] const std::string& url() const { return url_; }

    // Ends the request as failed with "cancelled"; Net drops the transfer on its next Pump().
    void Cancel();

private:
    friend class NetTransfer;
    friend class Net;
    friend struct FileUrlRead;

    void Succeed(long status, std::string body);
    void Fail(long status, std::string body, std::string error);

    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    bool ok_ = false;
};

}  // namespace engine
