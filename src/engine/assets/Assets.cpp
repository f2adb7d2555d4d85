/*
 * Turns relative asset paths into parsed JSON and sorted folder listings under one root folder.
 * LoadJson asks the cache first, then Resolve checks the path and builds the file name, and
 * ReadJson reads and parses the file. Failures come back as nullopt or as a listing without the
 * missing names, and ReportOnce keeps a repeated failure from filling the log. The cache sits
 * behind a shared pointer, so several Assets with the same root can use one.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/JsonText.h"
#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kExtension = ".json";

// Compares whole segments, so "a..b/c" passes while "a/../b" does not.
[[nodiscard]] bool StaysInsideRoot(std::string_view path) {
    if (path.starts_with('/') || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes the size so that an empty last segment is still a valid substr. For
    // "a/.." the segments start at 0 and 2; a last start of 5 would end the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

[[nodiscard]] std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets failbit on the output stream, not on this one, so it yields an empty
    // string instead of nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// Digit runs compare by value, so "Level2" sorts before "Level10".
[[nodiscard]] bool NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t si = i, sj = j;
            while (i < a.size() && isDigit(a[i])) ++i;
            while (j < b.size() && isDigit(b[j])) ++j;
            std::string_view na = a.substr(si, i - si), nb = b.substr(sj, j - sj);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            // With leading zeros gone, the longer run is the larger number, and equal lengths
            // compare as text. Nothing is converted to an integer, so long runs cannot overflow.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out: the one with less left sorts first. If both ended together, plain
    // order separates names that differ just in zeros, so "a01" comes before "a1".
    return (a.size() - i) < (b.size() - j) || (a.size() - i == b.size() - j && a < b);
}

[[nodiscard]] fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

Assets::Assets(fs::path root) : root_(std::move(root)) {}

fs::path Assets::FindDefaultRoot() {
    std::vector<fs::path> candidates;
    // A variable that is set but empty is skipped. The candidates are tried in order, so this one
    // wins if it names a real folder and is otherwise passed over.
    if (const char* env = std::getenv("TAVORIN_ASSETS"); env && *env) candidates.emplace_back(env);
    if (const fs::path exeDir = ExecutableDir(); !exeDir.empty()) {
        candidates.push_back(exeDir / "assets");
        candidates.push_back(exeDir / ".." / "assets");
        candidates.push_back(exeDir / ".." / "share" / "tavorin" / "assets");
    }
    const fs::path source = TAVORIN_SOURCE_ASSETS;
    candidates.push_back(source);
    for (const fs::path& dir : candidates) {
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return dir.lexically_normal();
    }
    Log("assets: no asset folder found, using " + source.string());
    return source;
}

std::optional<nlohmann::json> Assets::LoadJson(std::string_view path) {
    const std::string key(path);
    // The key is the path as the caller wrote it, so "a" and "a.json" are separate entries. A hit
    // returns before Resolve, so preloaded content needs no file.
    if (auto hit = cache_->files.find(key); hit != cache_->files.end()) return hit->second;
    const std::optional<fs::path> file = Resolve(path, true);
    if (!file) return std::nullopt;
    std::optional<nlohmann::json> json = ReadJson(path, *file);
    // Failures are not cached, so a file that appears or is repaired later is found by the next
    // call.
    if (json) cache_->files.emplace(key, *json);
    return json;
}

void Assets::Preload(std::string_view path, nlohmann::json content) {
    // Replaces an entry already there, and every Assets on the same cache sees the new content.
    cache_->files.insert_or_assign(std::string(path), std::move(content));
}

void Assets::ShareCacheWith(Assets& other) {
    // Keys are relative to the root, so the same key under another root would mean a different
    // file.
    if (&other == this || other.root_ != root_) return;
    // Turns on the listing cache in ListDir for both; this one's former cache is let go.
    other.cache_->shared = true;
    cache_ = other.cache_;
}

std::vector<std::string> Assets::ListDir(std::string_view folder) {
    std::vector<std::string> names;
    // An empty folder name is allowed here and lists the root itself.
    const std::optional<fs::path> dir = Resolve(folder, false);
    if (!dir) return names;
    const bool keep = cache_->shared;
    if (keep)
        if (auto hit = cache_->listings.find(std::string(folder)); hit != cache_->listings.end())
            return hit->second;
    std::error_code ec;
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code typeEc;
        // The type query has its own error code, so one entry that cannot be examined is skipped
        // without ending the walk.
        if (p.extension() == kExtension && it->is_regular_file(typeEc)) names.push_back(p.stem().string());
    }
    if (ec) ReportOnce(folder, "asset folder not found: " + std::string(folder) + " (" + dir->string() + ")");
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    // A folder that could not be read is tried again next time.
    if (keep && !ec) cache_->listings.emplace(std::string(folder), names);
    return names;
}

void Assets::Clear() {
    // Forgets what this one knew; Assets that shared the cache keep theirs.
    cache_ = std::make_shared<Cache>();
    // Lets failures that were already logged be logged again.
    reported_.clear();
}

std::optional<fs::path> Assets::Resolve(std::string_view path, bool asFile) {
    if ((asFile && path.empty()) || !StaysInsideRoot(path)) {
        ReportOnce(path, "asset path rejected: \"" + std::string(path) +
                             "\" (must be relative, without \"..\" or backslashes)");
        return std::nullopt;
    }
    fs::path full = root_ / fs::path(path);
    // Appends to the last component, so "ui/menu" becomes "ui/menu.json"; the /= operator would
    // make a new component instead.
    if (asFile && !path.ends_with(kExtension)) full += kExtension;
    return full;
}

std::optional<nlohmann::json> Assets::ReadJson(std::string_view path, const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        ReportOnce(path, "asset not found: " + std::string(path) + " (" + file.string() + ")");
        return std::nullopt;
    }
    // Asked before the text is read into memory; an empty answer means the file may be read.
    if (const std::string refused = RefuseJsonFile(file); !refused.empty()) {
        ReportOnce(path, "asset refused: " + std::string(path) + " (" + file.string() + ") " + refused);
        return std::nullopt;
    }
    const std::optional<std::string> text = ReadText(file);
    if (!text) {
        ReportOnce(path, "asset unreadable: " + std::string(path) + " (" + file.string() + ")");
        return std::nullopt;
    }
    JsonTextError error;
    std::optional<nlohmann::json> json = ParseJsonText(*text, error);
    if (!json) {
        std::string where = file.string();
        if (error.line > 0) where += ":" + std::to_string(error.line) + ":" + std::to_string(error.column);
        if (!error.pointer.empty()) where += ": at " + error.pointer;
        ReportOnce(path, "asset malformed: " + where + ": " + error.reason);
    }
    return json;
}

void Assets::ReportRecordError(std::string_view path, const std::string& pointer, const std::string& reason) {
    // Rebuilds the file name as Resolve does, just for the message; the file is not opened.
    const fs::path file = root_ / (std::string(path) + (path.ends_with(kExtension) ? "" : ".json"));
    std::string line = "asset record invalid: " + std::string(path) + " (" + file.string() + ")";
    if (!pointer.empty()) line += " at " + pointer;
    ReportOnce(path, line + ": " + reason);
}

void Assets::ReportOnce(std::string_view path, const std::string& line) {
    // Keyed by path alone: a second, different problem with the same path stays silent until
    // Clear.
    if (reported_.emplace(path).second) Log(line);
}

}  // namespace engine
