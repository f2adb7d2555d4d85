#pragma once
#include <memory>
#include <string>

#include "engine/net/NetRequest.h"
#include "engine/net/RequestOptions.h"

namespace engine {

// A file:// GET, answered by Net on its next Pump() without libcurl: only a regular file is read
// (a FIFO, device or folder would block the frame loop or never end), no larger than the
// request's size limit and within its time limit. Status 0 as for any file read.
struct FileUrlRead {
    std::shared_ptr<NetRequest> request;
    std::string method;
    RequestOptions options;

    // Ends the request with the file's text or the reason it was refused (logged).
    void Run() const;
};

// The local path a file:// URL names (percent escapes decoded), or empty with `problem` set when
// it names another host or cannot be parsed.
[[nodiscard]] std::string FileUrlPath(const std::string& url, std::string& problem);

}  // namespace engine
