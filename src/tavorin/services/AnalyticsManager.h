#pragma once
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "engine/sdk/AnalyticsService.h"
#include "zestora/core/IAnalyticsManager.h"

// Starts the analytics service and sends every analytics event of the game: the service's
// select-content event with the event's kind text and a record text that names the player and
// the local time. Survives scene loads. Senders leave events out inside the development editor.
class AnalyticsManager : public engine::Component, public Zestora::Scripts::Core::IAnalyticsManager {
public:
    static inline AnalyticsManager* THIS = nullptr;

    std::optional<engine::AnalyticsApp> app;
    bool opening = false;
    bool inited = false;

    ~AnalyticsManager() override;
    void Awake() override;
    void Update() override;

    void GameOpen() override;
    void PlayLevelOnClick(int levelNum) override;
    void WinLevel(int levelNum) override;
    void LostLevel(int levelNum) override;
    void UseProp(const std::string& levelNum, const std::string& propName) override;
    void SpinClick(const std::string& spinType) override;
    void DubbleSpinClick() override;
    void OrbisRemoteDefault(const std::string& apkVersion) override;
    void OrbisRemoteCatch(const std::string& apkVersion) override;
    void OrbisRemoteUpdate(const std::string& apkVersion) override;
    void IapPaySuccessProductNull(const std::string& productId) override;
    void IapPayBuyBtnOnClick(const std::string& productId) override;
    void IapPaySuccessProductSuccess(const std::string& productId) override;
    void adCoinFreeOnClick() override;
    void addFive(const std::string& fiveType) override;
    void addLife() override;
    [[nodiscard]] bool InitOver() const { return inited; }

    // Stand-ins in a record's pieces for the identifier and the local time, read at sending.
    static constexpr std::string_view kUid = "\x01uid";
    static constexpr std::string_view kTime = "\x01time";

private:
    void OnCheckDone(engine::DependencyStatus status);
    void Send(std::string_view kind, const std::string& logLine,
              std::initializer_list<std::string_view> pieces);
    [[nodiscard]] std::string Piece(std::string_view piece) const;

    // Written by the service's check, possibly outside the frame loop; read in Update.
    std::shared_ptr<std::atomic<std::int32_t>> checkAnswer_ = std::make_shared<std::atomic<std::int32_t>>(-1);
    bool checkHandled_ = false;

    static inline const engine::RunStatics::Hook statics_{"AnalyticsManager", THIS};
};
