/*
 * Runs one HTTP request on a libcurl easy handle and hands the outcome to the shared request. The
 * constructor sets the handle up; a refused option leaves it null. While the transfer runs, OnData
 * gathers the body in received_ and libcurl writes its error text to detail_, and Finish then
 * turns the result into success or failure. libcurl keeps raw pointers into this object, so it
 * must stay alive and in place until the handle is cleaned up.
 */
#include "engine/net/NetTransfer.h"

#include <curl/curl.h>

#include <utility>

#include "engine/log/Log.h"
#include "engine/net/CurlSupport.h"

namespace engine {
namespace {

static_assert(CURL_ERROR_SIZE <= 256, "detail buffer too small for libcurl's error text");

// file:// never reaches libcurl, whose blocking reads would hang on a FIFO (see FileUrlRead).
constexpr const char* kAllowedProtocols = "http,https";
// A redirect may never lead to file:// or anything else outside http and https.
constexpr const char* kRedirectProtocols = "http,https";
// The third redirect is still followed; a fourth ends the transfer with an error.
constexpr long kMaxRedirects = 3;

}  // namespace

NetTransfer::NetTransfer(std::shared_ptr<NetRequest> request, Setup setup)
    : request_(std::move(request)), setup_(std::move(setup)) {
    easy_ = curl_easy_init();
    if (easy_ != nullptr && !Configure()) {
        curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
}

NetTransfer::~NetTransfer() {
    if (easy_ != nullptr) curl_easy_cleanup(easy_);
    // Freed after the handle, which refers to this list without owning it. The list may be partly
    // built when ConfigureHeaders failed, and freeing a null list does nothing.
    curl_slist_free_all(headers_);
}

bool NetTransfer::Configure() {
    CURL* easy = easy_;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, request_->url().c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // Without this libcurl may use SIGALRM to time out name lookups, which goes wrong with several
    // threads.
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail_.data()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &NetTransfer::OnData) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    // Lets code that gets only the easy handle back from libcurl find this object.
    ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, this) == CURLE_OK;
    if (ok && setup_.method == "POST") {
        // libcurl does not copy the body, so setup_.body must stay unchanged until the transfer
        // ends. The explicit size lets it contain zero bytes.
        ok = curl_easy_setopt(easy, CURLOPT_POSTFIELDS, setup_.body.data()) == CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(setup_.body.size())) == CURLE_OK;
    }
    return ok && ConfigureLimits() && ConfigureHeaders();
}

bool NetTransfer::ConfigureLimits() {
    const auto& o = setup_.options;
    CURL* easy = easy_;
    // MAXFILESIZE rejects an announced Content-Length up front; OnData catches bodies that lie or
    // announce nothing.
    return curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeout.count())) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout.count())) ==
               CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxResponseBytes)) ==
               CURLE_OK;
}

bool NetTransfer::ConfigureHeaders() {
    auto add = [this](const std::string& line) {
        // On failure curl_slist_append returns null and leaves the old list as it was, so headers_
        // is replaced only on success and the destructor can still free it.
        curl_slist* grown = curl_slist_append(headers_, line.c_str());
        if (grown != nullptr) headers_ = grown;
        return grown != nullptr;
    };
    bool ok = true;
    if (setup_.method == "POST") {
        ok = add("Content-Type: " + setup_.contentType);
        // No "100 Continue" round trip before larger bodies.
        ok = ok && add("Expect:");
    }
    for (const auto& line : setup_.options.headers) ok = ok && add(line);
    if (!ok) return false;
    return headers_ == nullptr || curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_) == CURLE_OK;
}

std::size_t NetTransfer::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<NetTransfer*>(self);
    const std::size_t bytes = size * count;
    // With the default limit of 1048576 bytes, 1048000 received plus a chunk of 1000 makes 1049000
    // and aborts; reaching the limit exactly is accepted.
    if (transfer->received_.size() + bytes > transfer->setup_.options.maxResponseBytes) {
        transfer->tooLarge_ = true;
        return 0;  // any short count aborts the transfer
    }
    transfer->received_.append(data, bytes);
    return bytes;
}

void NetTransfer::Finish(int curlCode) {
    // A request that was cancelled meanwhile keeps that outcome.
    if (request_->done()) return;
    long status = 0;
    if (easy_ != nullptr) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    const bool isHttp = setup_.scheme != "file";
    if (curlCode == CURLE_OK && (!isHttp || (status >= 200 && status < 300))) {
        request_->Succeed(status, std::move(received_));
        return;
    }
    // A 404 arrives with CURLE_OK, so it gives "HTTP 404" and keeps the response body. On a
    // libcurl error the partial body is dropped, though status may still be 200 if the headers had
    // arrived.
    std::string reason = curlCode == CURLE_OK
                             ? "HTTP " + std::to_string(status)
                             : curl_support::DescribeFailure(curlCode, detail_.data(), tooLarge_,
                                                             setup_.options.maxResponseBytes);
    Log("net: " + setup_.method + " " + request_->url() + " failed: " + reason);
    request_->Fail(status, curlCode == CURLE_OK ? std::move(received_) : std::string{}, std::move(reason));
}

void NetTransfer::Fail(const std::string& reason) {
    if (request_->done()) return;
    Log("net: " + setup_.method + " " + request_->url() + " failed: " + reason);
    request_->Fail(0, {}, reason);
}

}  // namespace engine
