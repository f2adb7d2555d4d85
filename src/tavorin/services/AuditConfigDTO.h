#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The advertising switch of the remote configuration, as the JSON text under "audit_config" holds it.
struct AuditConfigDTO {
    // Non-zero: adverts allowed.
    std::int32_t canShowAds = 0;
    // Application versions under store review: no adverts for them.
    std::vector<std::string> auditing_apk_version;

    // Reads the text: a JSON object; unknown keys are ignored, absent ones keep their zero values.
    // Nullopt with the reason when the text is not JSON or a known key holds the wrong type.
    [[nodiscard]] static std::optional<AuditConfigDTO> FromJson(const std::string& text, std::string& error);
};

// Throws nlohmann::json::type_error (with the key) for a known key of the wrong type.
void from_json(const nlohmann::json& j, AuditConfigDTO& dto);
