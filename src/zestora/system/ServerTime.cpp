#include "zestora/system/ServerTime.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/task/Waits.h"

namespace Zestora::Scripts::System {
namespace {

// The first characters of an answer, printable, for one log line.
std::string Excerpt(const std::string& body) {
    constexpr std::size_t kMax = 40;
    std::string out;
    for (std::size_t i = 0; i < body.size() && i < kMax; ++i) {
        const auto c = static_cast<unsigned char>(body[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (body.size() > kMax) out += "...";
    return out;
}

}  // namespace

void ServerTime::Awake() {
    settings_ = ServerTimeSettings::Load(engine().assets());
    if (TestDate.empty()) TestDate = settings_.TestDate;
    GetServerTime();
}

void ServerTime::OnEnable() {
    GetServerTime();
}

void ServerTime::GetServerTime() {
    StartTask(Fetch());
}

engine::Task ServerTime::Fetch() {
    DateTime fetched{};
    if (settings_.endpoint.empty()) {
        fetched = DeviceNow();
    } else {
        std::shared_ptr<engine::NetRequest> request = SharedRequest();
        // NOTE: a plain frame loop rather than Until with a capturing lambda: GCC 12 mishandles
        // the lifetime of such temporaries in a co_await and releases the request twice.
        while (!request->done()) co_await engine::NextFrame{};
        const double now = engine().clock().unscaledTime();
        if (request == sharedRequest_ && sharedAnsweredAt_ < 0) sharedAnsweredAt_ = now;
        bool fromServer = false;
        fetched = TimeFromAnswer(*request, fromServer);
        // A fetch that joined an answer already in hand moves it on by the time since it came.
        if (request == sharedRequest_ && fromServer)
            fetched += std::chrono::seconds(std::lround(now - sharedAnsweredAt_));
    }
    serverTime = EditorTestDate().value_or(fetched);
    fetched_ = serverTime;
    fetchedAt_ = engine().clock().unscaledTime();
    co_await engine::NextFrame{};
    dateReceived = true;
    OnDateReceived.Raise();
}

// NOTE: an answer that is not a date counts as a failed request. Ending the fetch without a time
// would leave dateReceived false for the whole run if the endpoint keeps answering garbage, and
// the life timer and the daily features would never start.
// NOTE: entering the map asks for a time several times within a moment (creation, the first
// enabling, the map's advert check half a second later); one request answers every call made
// within kShareSeconds of it, so the endpoint is asked once per map entry.
std::shared_ptr<engine::NetRequest> ServerTime::SharedRequest() {
    const double now = engine().clock().unscaledTime();
    if (sharedRequest_ && now - sharedRequestAt_ < kShareSeconds) return sharedRequest_;
    engine::RequestOptions options;
    options.timeout = std::chrono::milliseconds(static_cast<long>(settings_.timeoutSeconds * 1000.0f));
    options.connectTimeout = std::min(options.connectTimeout, options.timeout);
    options.maxResponseBytes = static_cast<std::size_t>(settings_.maxAnswerBytes);
    sharedRequest_ = engine().net().Get(settings_.endpoint, options);
    sharedRequestAt_ = now;
    sharedAnsweredAt_ = -1;
    return sharedRequest_;
}

DateTime ServerTime::TimeFromAnswer(const engine::NetRequest& request, bool& fromServer) const {
    fromServer = false;
    if (!request.ok()) {
        engine::Log("ServerTime: time request failed (" + request.error() + "), using the device time");
        return DeviceNow();
    }
    if (request.body().empty()) return DeviceNow();
    if (std::optional<DateTime> parsed = DateTimeText::Parse(request.body())) {
        fromServer = true;
        return *parsed;
    }
    engine::Log("ServerTime: answer is not a date, using the device time: \"" + Excerpt(request.body()) +
                "\"");
    return DeviceNow();
}

std::optional<DateTime> ServerTime::EditorTestDate() const {
    if (TestDate.empty() || !engine().app().isEditor()) return std::nullopt;
    std::optional<DateTime> parsed = DateTimeText::Parse(TestDate);
    if (!parsed) engine::Log("ServerTime: TestDate \"" + Excerpt(TestDate) + "\" is not a date, ignored");
    return parsed;
}

DateTime ServerTime::Now() const {
    if (serverTime != fetched_ || serverTime == DateTimeText::MinValue()) return serverTime;
    const double elapsed = engine().clock().unscaledTime() - fetchedAt_;
    return serverTime + std::chrono::seconds(static_cast<long long>(elapsed > 0 ? elapsed : 0));
}

DateTime ServerTime::DeviceNow() {
    if (deviceNowOverride) return deviceNowOverride();
    return DateTimeText::ToLocal(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

}  // namespace Zestora::Scripts::System
