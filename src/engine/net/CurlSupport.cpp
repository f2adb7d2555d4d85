/*
 * Starts libcurl, screens URLs before a transfer and puts failures into words. CheckUrl() accepts
 * a URL by leaving problem empty. DescribeFailure() deals with the size limit first and then asks
 * Reason(), which passes codes it has no case for to IsTlsFailure() and finally to libcurl's own
 * text.
 */
#include "engine/net/CurlSupport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine::curl_support {
namespace {

bool IsTlsFailure(CURLcode code) {
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

std::string Reason(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return "connection refused";
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "unknown host";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "unknown proxy host";
        case CURLE_URL_MALFORMAT:
            return "bad URL";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "protocol not allowed";
        case CURLE_TOO_MANY_REDIRECTS:
            return "too many redirects";
        case CURLE_FILE_COULDNT_READ_FILE:
            return "file not found or unreadable";
        case CURLE_GOT_NOTHING:
            return "empty reply from server";
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return "connection lost";
        default:
            return IsTlsFailure(code) ? "TLS failure" : curl_easy_strerror(code);
    }
}

}  // namespace

bool EnsureGlobalInit() {
    // The static runs the start-up once, even with several threads calling, and keeps the result:
    // a failure is remembered, not retried.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

UrlCheck CheckUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return {{}, "out of memory"};
    UrlCheck check;
    char* scheme = nullptr;
    // With flags 0 libcurl rejects a URL without a scheme and one whose scheme it does not
    // support, so both end as "bad URL". A scheme it does support, such as ftp in many builds,
    // gets as far as the list below.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
        check.problem = "bad URL";
    } else {
        check.scheme = scheme;
        std::transform(check.scheme.begin(), check.scheme.end(), check.scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // A refused protocol leaves scheme filled in, so callers must test problem, not scheme.
        if (check.scheme != "http" && check.scheme != "https" && check.scheme != "file")
            check.problem = "protocol not allowed: " + check.scheme;
    }
    // scheme is still null when parsing failed, which curl_free accepts.
    curl_free(scheme);
    curl_url_cleanup(parsed);
    return check;
}

std::string DescribeFailure(int curlCode, const std::string& detail, bool tooLarge, std::size_t limit) {
    const auto code = static_cast<CURLcode>(curlCode);
    // With tooLarge set the curl code no longer matters.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return "response too large (limit " + std::to_string(limit) + " bytes)";
    std::string reason = Reason(code);
    // "timed out" with detail "no data" gives "timed out (no data)"; a detail equal to the reason
    // is not repeated.
    if (!detail.empty() && detail != reason) reason += " (" + detail + ")";
    return reason;
}

}  // namespace engine::curl_support
