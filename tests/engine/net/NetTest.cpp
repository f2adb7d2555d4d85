/*
 * Runs the network client against a small HTTP server on the loopback interface, so that no
 * outside network is needed. A test gives the server its routes, starts a request and then drives
 * it by pumping the client, since transfers advance inside Pump and not on their own. The finished
 * request is judged by its ok flag, status, body and error text, and the server's record shows
 * what was really sent. Some cases need no server reply: refused ports, bad addresses, local files
 * and cancelled requests.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/net/Net.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace std::chrono_literals;
using engine::Net;
using engine::RequestOptions;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackRoute;

// Upper bound for waiting on one request. It is a safety net against a hanging test, well above
// the client timeout and server delays used below.
constexpr auto kLimit = 5s;

LoopbackRoute Answer(int status, std::string body) {
    LoopbackRoute route;
    route.status = status;
    route.body = std::move(body);
    return route;
}

// A loopback port that is bound but not listening, so connecting to it is refused.
class ClosedPort {
public:
    // The port in the address is left at zero, so bind picks a free one and getsockname reads back
    // which it was. Without a call to listen, the system turns connections away.
    ClosedPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    // The socket stays open for the object's lifetime, which keeps another program from taking the
    // port and answering on it.
    ~ClosedPort() { close(fd_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_;
    // Stays 0 if the bind or the lookup fails.
    int port_ = 0;
};

// The process id in the name keeps test processes that run at the same time from sharing a file.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("tavorin-net-" + std::to_string(getpid()) + "-" + name);
}

TEST(Net, GetReturnsBodyAndStatus) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.Route("/hello", Answer(200, "hello world"));
    Net net;
    auto request = net.Get(server.url("/hello?x=1"));
    // Get returns before there is an answer; the request completes through pumping.
    EXPECT_FALSE(request->done());
    ASSERT_TRUE(net.PumpUntilDone(*request, kLimit));
    EXPECT_TRUE(request->ok());
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), "hello world");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(server.lastMethod(), "GET");
    // The route and the recorded path leave out the query string that was part of the requested
    // address.
    EXPECT_EQ(server.lastPath(), "/hello");
    EXPECT_EQ(net.ActiveCount(), 0u);
}

// An HTTP error still counts as a finished exchange: the status and body are kept for the caller,
// while ok is false and the error names the status.
TEST(Net, HttpErrorStatusIsDoneButNotOk) {
    LoopbackHttpServer server;
    server.Route("/broken", Answer(500, "oops"));
    const struct {
        const char* path;
        long status;
        const char* body;
    } cases[] = {{"/nothing-here", 404, "not found"}, {"/broken", 500, "oops"}};
    Net net;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = net.Get(server.url(c.path));
        ASSERT_TRUE(net.PumpUntilDone(*request, kLimit));
        EXPECT_FALSE(request->ok());
        EXPECT_EQ(request->status(), c.status);
        EXPECT_EQ(request->error(), "HTTP " + std::to_string(c.status));
        EXPECT_EQ(request->body(), c.body);
    }
}

// Covers a reply that comes too late and one that does not come at all; both must end through the
// client's own timeout.
TEST(Net, SlowServerEndsAsTimedOut) {
    LoopbackHttpServer server;
    LoopbackRoute slow = Answer(200, "late");
    slow.delay = 3s;
    LoopbackRoute silent;
    silent.neverAnswer = true;
    server.Route("/slow", slow);
    server.Route("/silent", silent);
    Net net;
    RequestOptions options;
    options.timeout = 200ms;
    for (const char* path : {"/slow", "/silent"}) {
        SCOPED_TRACE(path);
        const auto started = std::chrono::steady_clock::now();
        auto request = net.Get(server.url(path), options);
        ASSERT_TRUE(net.PumpUntilDone(*request, kLimit));
        // The bound lies between the 200 ms timeout and the 3 s delay of the slow route, so a
        // request that waited for the late reply would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
        EXPECT_FALSE(request->ok());
        EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    }
}

TEST(Net, OversizeBodyIsRejected) {
    LoopbackHttpServer server;
    LoopbackRoute announced = Answer(200, std::string(5000, 'a'));
    LoopbackRoute unannounced = announced;
    // Without a Content-Length the client cannot refuse the body up front and has to notice the
    // limit while the bytes arrive.
    unannounced.sendContentLength = false;
    server.Route("/announced", announced);
    server.Route("/unannounced", unannounced);
    server.Route("/fits", Answer(200, std::string(1000, 'b')));
    Net net;
    RequestOptions options;
    options.maxResponseBytes = 1000;
    // The limit is inclusive: a body of exactly 1000 bytes fits, while the two of 5000 are
    // refused.
    const struct {
        const char* path;
        bool ok;
    } cases[] = {{"/announced", false}, {"/unannounced", false}, {"/fits", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = net.Get(server.url(c.path), options);
        ASSERT_TRUE(net.PumpUntilDone(*request, kLimit));
        EXPECT_EQ(request->ok(), c.ok) << request->error();
        if (c.ok) continue;
        EXPECT_NE(request->error().find("too large"), std::string::npos) << request->error();
        // A refused body is not handed over in part.
        EXPECT_TRUE(request->body().empty());
    }
}

TEST(Net, RefusedConnectionFails) {
    ClosedPort port;
    Net net;
    auto request = net.Get(port.url());
    ASSERT_TRUE(net.PumpUntilDone(*request, kLimit));
    EXPECT_FALSE(request->ok());
    // Status 0 means that no HTTP answer was received.
    EXPECT_EQ(request->status(), 0);
    EXPECT_NE(request->error().find("connection refused"), std::string::npos) << request->error();
}

// These addresses are turned down inside Get, so the request is already done without a single Pump
// and does not count as active.
TEST(Net, MalformedOrForbiddenUrlFailsAtOnce) {
    const struct {
        const char* url;
        const char* error;
    } cases[] = {
        {"", "bad URL"},
        {"no scheme at all", "bad URL"},
        {"http://[::1/", "bad URL"},
        {"gopher://127.0.0.1/", "protocol not allowed"},
        {"ftp://127.0.0.1/", "protocol not allowed"},
    };
    Net net;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = net.Get(c.url);
        ASSERT_TRUE(request->done());
        EXPECT_FALSE(request->ok());
        EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
    }
    EXPECT_EQ(net.ActiveCount(), 0u);
}

// Checks the sending side through what the server recorded. A 201 counts as ok, so success is not
// limited to status 200.
TEST(Net, PostDeliversBodyContentTypeAndHeaders) {
    LoopbackHttpServer server;
    server.Route("/collect", Answer(201, "stored"));
    Net net;
    RequestOptions options;
    options.headers = {"X-Session: 42"};
    auto request = net.Post(server.url("/collect"), R"({"score":12})", "application/json", options);
    ASSERT_TRUE(net.PumpUntilDone(*request, kLimit));
    EXPECT_TRUE(request->ok());
    EXPECT_EQ(request->status(), 201);
    EXPECT_EQ(request->body(), "stored");
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastMethod(), "POST");
    EXPECT_EQ(server.lastBody(), R"({"score":12})");
    // The content type is passed as its own argument, apart from the extra headers in the options.
    EXPECT_EQ(server.lastHeader("content-type"), "application/json");
    EXPECT_EQ(server.lastHeader("X-Session"), "42");
}

TEST(Net, ReadsFileUrls) {
    // The file is written and closed before the request starts, so the client reads complete
    // contents.
    const auto path = TempFile("config.json");
    {
        std::ofstream out(path, std::ios::binary);
        out << R"({"fill":0.5})";
    }
    Net net;
    auto present = net.Get("file://" + path.string());
    auto missing = net.Get("file://" + TempFile("absent.json").string());
    ASSERT_TRUE(net.PumpUntilDone(*present, kLimit));
    ASSERT_TRUE(net.PumpUntilDone(*missing, kLimit));
    // Removed after both requests are done, because the file is read during pumping and not when
    // Get is called.
    std::filesystem::remove(path);

    EXPECT_TRUE(present->ok()) << present->error();
    EXPECT_EQ(present->body(), R"({"fill":0.5})");
    EXPECT_FALSE(missing->ok());
    EXPECT_NE(missing->error().find("file not found"), std::string::npos) << missing->error();
}

// Pump is meant to be called from a frame loop, so a server that is slow to answer must not hold
// it up.
TEST(Net, PumpNeverBlocksWhileServerDelays) {
    LoopbackHttpServer server;
    LoopbackRoute slow = Answer(200, "late");
    slow.delay = 2s;
    server.Route("/slow", slow);
    Net net;
    auto request = net.Get(server.url("/slow"));
    using Clock = std::chrono::steady_clock;
    Clock::duration longest{};
    // The window of 300 ms ends long before the 2 s reply, so the request must still be pending
    // afterwards, yet it is long enough for the server to have seen it.
    const auto until = Clock::now() + 300ms;
    while (Clock::now() < until) {
        const auto before = Clock::now();
        net.Pump();
        // Keeps the slowest single call; an average would hide one long stall.
        longest = std::max(longest, Clock::now() - before);
    }
    EXPECT_LT(longest, 50ms);
    EXPECT_FALSE(request->done());
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST(Net, CancelOrDroppingReleasesTheTransfer) {
    LoopbackHttpServer server;
    LoopbackRoute silent;
    silent.neverAnswer = true;
    server.Route("/silent", silent);
    Net net;
    auto request = net.Get(server.url("/silent"));
    net.Pump();
    EXPECT_EQ(net.ActiveCount(), 1u);
    // Cancelling settles the request at once, with its final error. The test pumps once more
    // before it expects the transfer to be gone.
    request->Cancel();
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->error(), "cancelled");
    net.Pump();
    EXPECT_EQ(net.ActiveCount(), 0u);

    // The returned handle is discarded here, which cancels by neglect: the transfer remains
    // counted until the next Pump.
    net.Get(server.url("/silent"));  // dropped at once
    EXPECT_EQ(net.ActiveCount(), 1u);
    net.Pump();
    EXPECT_EQ(net.ActiveCount(), 0u);
}

TEST(Net, DestroyingNetCancelsPendingRequests) {
    LoopbackHttpServer server;
    LoopbackRoute silent;
    silent.neverAnswer = true;
    server.Route("/silent", silent);
    // Declared outside the inner scope so that the request outlives its client. Nobody can pump it
    // after that, so the client's destructor has to finish it, or a waiting caller would wait
    // forever.
    std::shared_ptr<engine::NetRequest> request;
    {
        Net net;
        request = net.Get(server.url("/silent"));
        net.Pump();
    }
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->error(), "cancelled");
}

TEST(Net, FollowsAtMostThreeRedirects) {
    LoopbackHttpServer server;
    // Builds the chain hop0 to hop1 to hop2 to hop3 to hop4, where hop4 answers with the page.
    for (int hop = 0; hop < 4; ++hop) {
        LoopbackRoute move = Answer(302, "");
        move.headers = {"Location: /hop" + std::to_string(hop + 1)};
        server.Route("/hop" + std::to_string(hop), move);
    }
    server.Route("/hop4", Answer(200, "arrived"));
    // From hop1 it takes three redirects to arrive, which is allowed; from hop0 it takes four, one
    // too many.
    const struct {
        const char* start;
        bool ok;
    } cases[] = {{"/hop1", true}, {"/hop0", false}};
    Net net;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        auto request = net.Get(server.url(c.start));
        ASSERT_TRUE(net.PumpUntilDone(*request, kLimit));
        EXPECT_EQ(request->ok(), c.ok) << request->error();
        if (c.ok)
            EXPECT_EQ(request->body(), "arrived");
        else
            EXPECT_NE(request->error().find("too many redirects"), std::string::npos) << request->error();
    }
}

// A file address is fine when the caller asks for it, but a server must not be able to send the
// client to one. The file really exists, so a followed redirect would show up as its text in the
// body.
TEST(Net, RedirectToFileIsRefused) {
    const auto path = TempFile("secret.txt");
    {
        std::ofstream out(path, std::ios::binary);
        out << "local only";
    }
    LoopbackHttpServer server;
    LoopbackRoute move = Answer(302, "");
    move.headers = {"Location: file://" + path.string()};
    server.Route("/sneaky", move);
    Net net;
    auto request = net.Get(server.url("/sneaky"));
    ASSERT_TRUE(net.PumpUntilDone(*request, kLimit));
    std::filesystem::remove(path);
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->body().find("local only"), std::string::npos);
}

TEST(Net, TlsHandshakeFailureIsReported) {
    LoopbackHttpServer server;
    Net net;
    std::string url = server.url("/");
    // Swaps the four letters of "http" for "https" and keeps the host and port. The server speaks
    // plain HTTP there, so the handshake cannot succeed.
    url.replace(0, 4, "https");
    auto request = net.Get(url);
    ASSERT_TRUE(net.PumpUntilDone(*request, kLimit));
    EXPECT_FALSE(request->ok());
    EXPECT_NE(request->error().find("TLS failure"), std::string::npos) << request->error();
}

// One request fails and one succeeds while the log is captured. The failure must give a single
// line that names the address, the success none, and the posted text must not reach the log.
TEST(Net, LogsOneLinePerFailureWithoutTheBody) {
    LoopbackHttpServer server;
    server.Route("/ok", Answer(200, "fine"));
    Net net;
    engine::LogCapture log;
    auto failed = net.Post(server.url("/missing"), "password=hunter2", "text/plain");
    auto fine = net.Get(server.url("/ok"));
    ASSERT_TRUE(net.PumpUntilDone(*failed, kLimit));
    ASSERT_TRUE(net.PumpUntilDone(*fine, kLimit));
    EXPECT_EQ(log.Count("net: "), 1u);
    EXPECT_EQ(log.Count(server.url("/missing")), 1u);
    EXPECT_FALSE(log.Contains("hunter2"));
}

TEST(Net, ReachabilityOverrideWins) {
    using engine::Reachability;
    Net net;
    // The probed value depends on the machine running the test, so it is only compared with a
    // later probe and not with a fixed answer.
    const Reachability probed = net.Reachability();
    net.SetReachabilityOverride(Reachability::NotReachable);
    EXPECT_EQ(net.Reachability(), Reachability::NotReachable);
    EXPECT_FALSE(net.IsReachable());
    net.SetReachabilityOverride(Reachability::ReachableViaLocalArea);
    EXPECT_TRUE(net.IsReachable());
    // An empty optional removes the override, and the probed value shows again.
    net.SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(net.Reachability(), probed);
}

}  // namespace
