/*
 * Turns the JSON text of the advertising switch into a record, checking the type of each known key
 * by hand. FromJson parses the text and the library then calls from_json; bad syntax and a wrong
 * type both surface as nlohmann exceptions, which end there as nullopt plus a reason.
 */
#include "tavorin/services/AuditConfigDTO.h"

#include <limits>

namespace {

[[noreturn]] void WrongType(const std::string& what) {
    throw nlohmann::json::type_error::create(302, what, nullptr);
}

}  // namespace

void from_json(const nlohmann::json& j, AuditConfigDTO& dto) {
    if (!j.is_object()) WrongType(std::string("expected an object, got ") + j.type_name());
    if (auto it = j.find("canShowAds"); it != j.end()) {
        if (!it->is_number_integer()) WrongType("\"canShowAds\" must be an integer");
        const auto value = it->get<std::int64_t>();
        // Compared while still 64 bits wide: 4294967296 is refused here, where a direct narrowing
        // would turn it into 0.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            WrongType("\"canShowAds\" is out of range");
        dto.canShowAds = static_cast<std::int32_t>(value);
    }
    if (auto it = j.find("auditing_apk_version"); it != j.end()) {
        if (!it->is_array()) WrongType("\"auditing_apk_version\" must be an array of strings");
        for (const auto& entry : *it) {
            if (!entry.is_string()) WrongType("\"auditing_apk_version\" must be an array of strings");
            // Entries are appended, so versions already in `dto` would stay; FromJson passes a
            // fresh record.
            dto.auditing_apk_version.push_back(entry.get<std::string>());
        }
    }
}

std::optional<AuditConfigDTO> AuditConfigDTO::FromJson(const std::string& text, std::string& error) {
    try {
        AuditConfigDTO dto;
        nlohmann::json::parse(text).get_to(dto);
        return dto;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}
