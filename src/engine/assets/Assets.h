#pragma once
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/AssetFieldError.h"
#include "engine/assets/AssetFields.h"

namespace engine {

// Authored JSON content by path: "Configs/DebugSettings" reads <root>/Configs/DebugSettings.json.
// Results are cached for the object's life. Failures return nullopt and log one line per path:
// missing files, malformed JSON (with line:column), records of the wrong shape (with the JSON
// pointer) and paths that would leave the root (absolute, "..", backslashes).
class Assets {
public:
    explicit Assets(std::filesystem::path root);
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // First existing of: $TAVORIN_ASSETS, <exe dir>/assets, <exe dir>/../assets,
    // <exe dir>/../share/tavorin/assets, the source tree's assets folder.
    [[nodiscard]] static std::filesystem::path FindDefaultRoot();

    [[nodiscard]] std::optional<nlohmann::json> LoadJson(std::string_view path);

    // Reads the asset into T through its ADL from_json (see AssetFields.h for optional fields).
    template <class T>
    [[nodiscard]] std::optional<T> Load(std::string_view path);

    // Names (without ".json") of the assets directly inside `folder`, in natural order: "2" < "10".
    [[nodiscard]] std::vector<std::string> ListDir(std::string_view folder);

    void Clear();
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

private:
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view path, bool asFile);
    [[nodiscard]] std::optional<nlohmann::json> ReadJson(std::string_view path,
                                                         const std::filesystem::path& file);
    void ReportRecordError(std::string_view path, const std::string& pointer, const std::string& reason);
    // Logs `line` unless something has already been logged for `path`.
    void ReportOnce(std::string_view path, const std::string& line);

    std::filesystem::path root_;
    std::unordered_map<std::string, nlohmann::json> cache_;
    std::unordered_set<std::string> reported_;
};

template <class T>
std::optional<T> Assets::Load(std::string_view path) {
    std::optional<nlohmann::json> json = LoadJson(path);
    if (!json) return std::nullopt;
    try {
        T value{};
        json->get_to(value);
        return value;
    } catch (const AssetFieldError& e) {
        ReportRecordError(path, e.pointer(), e.reason());
    } catch (const std::exception& e) {
        ReportRecordError(path, "", AssetFieldError::StripJsonPrefix(e.what()));
    }
    return std::nullopt;
}

}  // namespace engine
