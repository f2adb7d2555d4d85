/*
 * Holds a request's outcome, which is settled once: Succeed() and Fail() do nothing when done_ is
 * set, so the first ending wins.
 */
#include "engine/net/NetRequest.h"

#include <utility>

namespace engine {

NetRequest::NetRequest(std::string url) : url_(std::move(url)) {}

// Cancelling a finished request therefore changes nothing.
void NetRequest::Cancel() {
    Fail(status_, {}, "cancelled");
}

void NetRequest::Succeed(long status, std::string body) {
    if (done_) return;
    done_ = true;
    ok_ = true;
    status_ = status;
    body_ = std::move(body);
}

void NetRequest::Fail(long status, std::string body, std::string error) {
    if (done_) return;
    done_ = true;
    ok_ = false;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
}

}  // namespace engine
