/*
 * Fetches the remote advertising text, keeps the record parsed from it and raises an event when
 * adverts are allowed. Init subscribes and starts a fetch; an answer then passes through
 * ReadAnswer, which picks the raw text by its origin, ParseAuditConfig and auditCheck. The raw
 * text and the record are kept apart, so a broken text replaces the first while the second goes on
 * deciding.
 */
#include "tavorin/services/RemoteConfigManager.h"

#include "engine/Engine.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"
#include "tavorin/services/AnalyticsManager.h"
#include "tavorin/services/GuidManager.h"

RemoteConfigManager::~RemoteConfigManager() {
    if (THIS == this) THIS = nullptr;
}

void RemoteConfigManager::Awake() {
    if (THIS && THIS != this) {
        // Keeps Start of a second instance from subscribing and fetching, should it still run
        // after Destroy.
        duplicate_ = true;
        gameObject().Destroy();
        return;
    }
    engine::Publish(THIS, this);
    engine().DontDestroyOnLoad(gameObject());
}

void RemoteConfigManager::Start() {
    if (!duplicate_) Init();
}

void RemoteConfigManager::OnDisable() {
    fetchCompleted_.Reset();
}

// The parse at the end works on the text already at hand. On a first run that is the built-in
// default, so a record that forbids adverts exists even if no answer ever comes.
void RemoteConfigManager::Init() {
    engine::RemoteConfigService& service = engine().services().remoteConfig();
    // NOTE: a repeated Init (from the map check) keeps the one subscription, so each answer is
    // applied once.
    if (!fetchCompleted_.Active())
        fetchCompleted_ = service.FetchCompleted.Subscribe(
            [this](const engine::ConfigFetchResponse& response) { ApplyRemoteSettings(response); });
    // Set before the fetch, so that the request can go out under the player's identifier.
    if (GuidManager::THIS) service.SetCustomUserId(GuidManager::THIS->UserGuid());
    service.FetchConfigs(userAttributes, appAttributes);
    (void)ParseAuditConfig();
}

void RemoteConfigManager::ApplyRemoteSettings(const engine::ConfigFetchResponse& response) {
    ReadAnswer(response);
    if (audit_config.empty() && oneStart) {
        // Cleared before the fetch, so a second empty answer cannot ask again. The present answer
        // still runs on: its empty text drops the record, and auditCheck then raises nothing.
        oneStart = false;
        engine().services().remoteConfig().FetchConfigs(userAttributes, appAttributes);
    }
    if (!ParseAuditConfig()) return;
    auditCheck();
    engine::Log("获取远程之后的配置对象");
}

void RemoteConfigManager::ReadAnswer(const engine::ConfigFetchResponse& response) {
    const std::string version(engine().app().version());
    const bool report = !engine().app().isEditor() && AnalyticsManager::THIS;
    switch (response.origin) {
        case engine::ConfigOrigin::Default:
            audit_config = kDefaultAuditConfig;
            engine::Log("Default setting ：" + audit_config);
            if (report) AnalyticsManager::THIS->OrbisRemoteDefault(version);
            break;
        case engine::ConfigOrigin::Cached:
            audit_config = engine().services().remoteConfig().GetString(kAuditConfigKey, "");
            engine::Log(
                "No settings loaded this session; using cached values from a previous session. audit_config "
                "：" +
                audit_config);
            if (report) AnalyticsManager::THIS->OrbisRemoteCatch(version);
            break;
        case engine::ConfigOrigin::Remote:
            audit_config = engine().services().remoteConfig().GetString(kAuditConfigKey, "");
            engine::Log("New settings loaded this session; update values accordingly.audit_config:" +
                        audit_config + " 应用app version:" + version);
            if (report) AnalyticsManager::THIS->OrbisRemoteUpdate("audit_config_" + audit_config);
            break;
    }
}

// True means the text was dealt with, not that a record exists: an empty text clears the record
// and returns true as well.
bool RemoteConfigManager::ParseAuditConfig() {
    if (audit_config.empty()) {
        auditConfigDTO.reset();
        return true;
    }
    std::string error;
    std::optional<AuditConfigDTO> parsed = AuditConfigDTO::FromJson(audit_config, error);
    if (!parsed) {
        engine::Log("RemoteConfigManager: audit_config is not a valid configuration (" + error +
                    "); the configuration in force stays");
        return false;
    }
    auditConfigDTO = std::move(parsed);
    return true;
}

void RemoteConfigManager::auditCheck() {
    const bool show = canShowAds();
    engine::Log(std::string("是否展示bannerAds？ auditCheck show: ") + (show ? "True" : "False"));
    if (show) notAuditEvent.Raise();
}

// Versions must match exactly: with canShowAds 1 and the list ["1.2.0"], version 1.2.0 gets no
// adverts while 1.2.1 does. Empty entries are skipped, so they cannot match an empty application
// version.
bool RemoteConfigManager::canShowAds() const {
    if (!auditConfigDTO) return false;
    const std::string_view version = engine().app().version();
    for (const std::string& listed : auditConfigDTO->auditing_apk_version)
        if (!listed.empty() && listed == version) return false;
    return auditConfigDTO->canShowAds != 0;
}

void RemoteConfigManager::OnMapCheck() {
    // A record that forbids adverts still counts as one; only its absence, as after an empty text,
    // leads to another fetch.
    if (!auditConfigDTO && engine().net().IsReachable()) Init();
}
