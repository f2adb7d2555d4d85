#pragma once
#include <exception>
#include <filesystem>
#include <memory>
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

    // Serves `content` for `path` from now on, as if it had been read from the root (tools that
    // play a definition from elsewhere, e.g. a file given on the command line).
    void Preload(std::string_view path, nlohmann::json content);

    // From now on reads through `other`'s cache, parsed files and folder listings alike, and fills
    // it: tools that play many short games one after another parse their content once. Both must
    // read the same root (otherwise nothing changes); the files are taken not to change meanwhile.
    void ShareCacheWith(Assets& other);

    // Forgets every cached file and listing (and stops sharing).
    void Clear();
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

private:
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view path, bool asFile);
    [[nodiscard]] std::optional<nlohmann::json> ReadJson(std::string_view path,
                                                         const std::filesystem::path& file);
    void ReportRecordError(std::string_view path, const std::string& pointer, const std::string& reason);
    // Logs `line` unless something has already been logged for `path`.
    void ReportOnce(std::string_view path, const std::string& line);

    struct Cache {
        std::unordered_map<std::string, nlohmann::json> files;
        // Kept only while shared (a lone Assets lists its folder afresh each time).
        std::unordered_map<std::string, std::vector<std::string>> listings;
        bool shared = false;
    };

    std::filesystem::path root_;
    std::shared_ptr<Cache> cache_ = std::make_shared<Cache>();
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
