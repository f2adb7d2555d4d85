#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/RunStatics.h"
#include "engine/events/SubscriberList.h"
#include "engine/sdk/RemoteConfigService.h"
#include "tavorin/services/AuditConfigDTO.h"

// The remote advertising switch: fetches the text under "audit_config" at start-up, keeps its
// parsed record and tells the advert placements whether they may show. Until an answer that
// allows adverts arrives, the built-in default forbids them. One instance, survives scene loads.
class RemoteConfigManager : public engine::Component {
public:
    static inline RemoteConfigManager* THIS = nullptr;
    static constexpr const char* kDefaultAuditConfig = "{\"canShowAds\":0, \"auditing_apk_version\":[]}";
    static constexpr const char* kAuditConfigKey = "audit_config";

    // The configuration in force; none while the last text applied was empty.
    std::optional<AuditConfigDTO> auditConfigDTO;
    // The raw text last applied.
    std::string audit_config = kDefaultAuditConfig;
    // Raised by auditCheck when adverts are allowed.
    engine::SubscriberList<> notAuditEvent;
    // Allows one extra fetch in the run when an answer carries an empty text.
    bool oneStart = true;
    engine::ConfigUserAttributes userAttributes;
    engine::ConfigAppAttributes appAttributes;

    ~RemoteConfigManager() override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void Init();
    void ApplyRemoteSettings(const engine::ConfigFetchResponse& response);
    void auditCheck();
    [[nodiscard]] bool canShowAds() const;
    // On every map entry: asks again while no configuration could be parsed and a network is there.
    void OnMapCheck();

private:
    void ReadAnswer(const engine::ConfigFetchResponse& response);
    // False (logged) when the text is not a valid configuration; the record in force then stays.
    bool ParseAuditConfig();

    engine::Subscription fetchCompleted_;
    bool duplicate_ = false;

    static inline const engine::RunStatics::Hook statics_{"RemoteConfigManager", THIS};
};
