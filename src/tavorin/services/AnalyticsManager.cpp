/*
 * Starts the analytics service and reports game events to it. Awake begins a dependency check,
 * Update picks up its answer once, and OnCheckDone then keeps the application object and reports
 * the game's opening. The event methods share one path: each passes Send a kind, a log line and a
 * list of text pieces, which Send joins into one record. The pieces kUid and kTime are markers,
 * replaced by the user id and the device time while the record is built. The event methods do not
 * look at `inited`, so they try to send whether or not the check has finished.
 */
#include "tavorin/services/AnalyticsManager.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"
#include "tavorin/services/GuidManager.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

namespace {

using Core = Zestora::Scripts::Core::IAnalyticsManager;
using Zestora::Scripts::System::DateTimeText;
using Zestora::Scripts::System::ServerTime;

}  // namespace

// Each pointer is cleared only if it still refers to this object, so destroying one manager does
// not unpublish another.
AnalyticsManager::~AnalyticsManager() {
    if (THIS == this) THIS = nullptr;
    if (Core::instance == this) Core::instance = nullptr;
}

void AnalyticsManager::Awake() {
    // Applies to the whole application, not just to this component.
    engine().app().targetFrameRate(30);
    engine().DontDestroyOnLoad(gameObject());
    engine::Publish(THIS, this);
    engine::Publish(Core::instance, this);
    std::string error;
    // The answer may come from another thread: it is only noted here and handled in Update.
    const bool started = engine().services().analytics().CheckAndFixDependencies(
        [answer = checkAnswer_](engine::DependencyStatus status) {
            answer->store(static_cast<std::int32_t>(status));
        },
        error);
    // A check that fails to start is only logged, and the game goes on.
    if (!started) engine::Log("analytics init error :" + error);
}

// A negative value means that no answer has come yet, so this polls each frame until one does. The
// flag is set before the handling, which keeps the answer from being handled twice.
void AnalyticsManager::Update() {
    if (checkHandled_) return;
    const std::int32_t answer = checkAnswer_->load();
    if (answer < 0) return;
    checkHandled_ = true;
    OnCheckDone(static_cast<engine::DependencyStatus>(answer));
}

// Any status but Available leaves `app` and `inited` as they were. `opening` lets the opening
// event go out only once, and it is set in the editor too, where the event is not sent.
void AnalyticsManager::OnCheckDone(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        engine::Log("analytics: could not resolve all dependencies: " +
                    std::string(engine::DependencyStatusName(status)));
        return;
    }
    app = engine().services().analytics().DefaultApp();
    engine::Log("analytics: the application object is initialised (" + app->name + ")");
    if (!opening && !engine().app().isEditor()) GameOpen();
    opening = true;
    inited = true;
}

// Markers are recognised by their text, so an ordinary piece must not equal one of them. Without a
// GuidManager the user id is left empty.
std::string AnalyticsManager::Piece(std::string_view piece) const {
    if (piece == kUid) return GuidManager::THIS ? GuidManager::THIS->UserGuid() : std::string{};
    if (piece == kTime) return DateTimeText::Format(ServerTime::DeviceNow());
    return std::string(piece);
}

// Every event goes out under the same service event name; `kind`, sent as the content type, tells
// them apart. For level 7, PlayLevelOnClick's record reads "Level:7##user_id:", the id,
// "##event_time:" and the time. The pieces are views into the callers' strings, so they are used
// up before this returns.
void AnalyticsManager::Send(std::string_view kind, const std::string& logLine,
                            std::initializer_list<std::string_view> pieces) {
    engine::Log(logLine);
    // Covers building the record as well as sending it, so a standard exception from either is
    // logged and does not reach the game code that reported the event.
    try {
        std::string record;
        for (std::string_view piece : pieces) record += Piece(piece);
        std::string error;
        const bool sent = engine().services().analytics().LogEvent(
            engine::AnalyticsService::kEventSelectContent,
            {{std::string(engine::AnalyticsService::kParameterContentType), std::string(kind)},
             {std::string(engine::AnalyticsService::kParameterItemId), std::move(record)}},
            error);
        if (!sent) engine::Log("AnalyticsManager " + std::string(kind) + " error: " + error);
    } catch (const std::exception& e) {
        engine::Log("AnalyticsManager " + std::string(kind) + " error: " + e.what());
    }
}

void AnalyticsManager::GameOpen() {
    // The log line needs the id as text at once, hence the direct call to Piece; the record gets
    // the marker and Send resolves it.
    Send("game_open", "点击开始游戏 AnalyticsManager GameOpen userId" + Piece(kUid),
         {"user_id:", kUid, "##event_time:", kTime});
}

void AnalyticsManager::PlayLevelOnClick(int levelNum) {
    // Kept in a local because the piece list only views it, and it must last until Send returns.
    const std::string level = std::to_string(levelNum);
    Send("level_start", "AnalyticsManager PlayLevelOnClick levelNum" + level,
         {"Level:", level, "##user_id:", kUid, "##event_time:", kTime});
}

void AnalyticsManager::WinLevel(int levelNum) {
    const std::string level = std::to_string(levelNum);
    Send("level_success", "AnalyticsManager level_success levelNum" + level,
         {"Level:", level, "##user_id:", kUid, "##event_time:", kTime});
}

void AnalyticsManager::LostLevel(int levelNum) {
    const std::string level = std::to_string(levelNum);
    Send("level_failed", "AnalyticsManager level_failed levelNum" + level,
         {"Level:", level, "##user_id:", kUid, "##event_time:", kTime});
}

// The level comes as text here, unlike in the start, win and loss events, and goes into the record
// unchanged.
void AnalyticsManager::UseProp(const std::string& levelNum, const std::string& propName) {
    Send("use_prop", "AnalyticsManager UseProp levelNum " + levelNum + " propName:" + propName,
         {"Level:", levelNum, "##propName:", propName, "user_id:", kUid, "##event_time:", kTime});
}

void AnalyticsManager::SpinClick(const std::string& spinType) {
    Send("ad_spin", "AnalyticsManager SpinClick spinType:" + spinType,
         {"spin_type:", spinType, "##user_id::", kUid, "##event_time:", kTime});
}

void AnalyticsManager::DubbleSpinClick() {
    Send("ad_dubble_spin", "AnalyticsManager DubbleSpinClick ", {"user_id::", kUid, "##event_time:", kTime});
}

// The three orbis_remote events build the same record from the version, user and time; only the
// kind tells which outcome is reported.
void AnalyticsManager::OrbisRemoteDefault(const std::string& apkVersion) {
    Send("orbis_remote_default", "AnalyticsManager OrbisRemoteDefault apkVersion: " + apkVersion,
         {"apkVersion:", apkVersion, "##user_id::", kUid, "##event_time:", kTime});
}

void AnalyticsManager::OrbisRemoteCatch(const std::string& apkVersion) {
    Send("orbis_remote_catch", "AnalyticsManager OrbisRemoteCatch apkVersion: " + apkVersion,
         {"apkVersion:", apkVersion, "##user_id::", kUid, "##event_time:", kTime});
}

void AnalyticsManager::OrbisRemoteUpdate(const std::string& apkVersion) {
    Send("orbis_remote_update", "AnalyticsManager OrbisRemoteUpdate apkVersion: " + apkVersion,
         {"apkVersion:", apkVersion, "##user_id::", kUid, "##event_time:", kTime});
}

// As with the other two purchase events, the record begins with the product id, and the kind says
// which stage of the purchase was reached.
void AnalyticsManager::IapPaySuccessProductNull(const std::string& productId) {
    Send("Iap_Pay_Success_Product_Null", "AnalyticsManager iap IapPaySuccessProductNull: " + productId,
         {"pid:", productId, "##user_id:", kUid, "event_time:", kTime});
}

void AnalyticsManager::IapPayBuyBtnOnClick(const std::string& productId) {
    Send("Iap_Pay_Buy_Btn_OnClick", "AnalyticsManager IapPayBuyBtnOnClick productId: " + productId,
         {"pid:", productId, "##user_id:", kUid, "##event_time", kTime});
}

void AnalyticsManager::IapPaySuccessProductSuccess(const std::string& productId) {
    Send("Iap_Pay_Success_Product_Success",
         "AnalyticsManager IapPaySuccessProductSuccess productId: " + productId,
         {"pid:", productId, "##user_id:", kUid, "##event_time", kTime});
}

void AnalyticsManager::adCoinFreeOnClick() {
    Send("Ad_Coin_Free_On_Click", "AnalyticsManager adCoinFreeOnClick",
         {"user_id:", kUid, "##event_time:", kTime});
}

void AnalyticsManager::addFive(const std::string& fiveType) {
    Send("ad_five", "AnalyticsManager addFive: " + fiveType,
         {"five_type:", fiveType, "##user_id:", kUid, "##event_time:", kTime});
}

// There is no detail to add, so the record holds only the user and the time.
void AnalyticsManager::addLife() {
    Send("ad_life", "AnalyticsManager addLife: ", {"user_id:", kUid, "##event_time:", kTime});
}
