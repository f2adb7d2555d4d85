/*
 * Keeps preferences in memory and writes them to SQLite on request. Opening loads the stored rows
 * into values_ and unreadable_, and reads are answered from there. Setters and DeleteKey go
 * through Change, which updates these maps at once and notes the change in pending_; Save passes
 * pending_ and clearAll_ to PrefsDatabase::Commit and resets them only when that succeeds. A null
 * db_ marks an in-memory store, for which the same steps run without a commit.
 */
#include "engine/prefs/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/prefs/DamagedFile.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {
namespace {

[[nodiscard]] nlohmann::json ValuesToJson(const PrefMap& values) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        nlohmann::json entry = {{"type", TypeName(TypeOf(value))}};
        std::visit([&entry](const auto& v) { entry["value"] = v; }, value);
        out[key] = std::move(entry);
    }
    return out;
}

// An empty HOME counts as unset. The user database comes next, then the current directory.
[[nodiscard]] std::filesystem::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

Prefs::Prefs(std::unique_ptr<PrefsDatabase> db, StoredPrefs stored)
    : db_(std::move(db)), values_(std::move(stored.values)), unreadable_(std::move(stored.unreadable)) {}

// Defined here because the unique_ptr member can only delete PrefsDatabase where its full type is
// known.
Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Log("prefs: cannot create folder " + file.parent_path().string() + ": " + error.message());
        return OpenFallback(file);
    }
    auto opened = PrefsDatabase::OpenWritable(file);
    if (opened.status == PrefsDatabase::Status::Damaged) {
        const auto aside = MoveDamagedAside(file, "prefs");
        if (!aside) return OpenFallback(file);
        Log("prefs: " + file.string() + " is damaged (" + opened.reason + "); moved aside to " +
            aside->string() + ", starting a fresh store");
        // Tried once more only; if this also fails, db is null and the check below falls back to
        // memory.
        opened = PrefsDatabase::OpenWritable(file);
    }
    if (!opened.db) {
        Log("prefs: cannot open " + file.string() + ": " + opened.reason);
        return OpenFallback(file);
    }
    auto stored = opened.db->LoadAll();
    if (!stored) return OpenFallback(file);
    return std::unique_ptr<Prefs>(new Prefs(std::move(opened.db), std::move(*stored)));
}

// Whatever the file still holds is read, so the session starts from the saved values.
std::unique_ptr<Prefs> Prefs::OpenFallback(const std::filesystem::path& file) {
    Log("prefs: using an in-memory store instead of " + file.string() + "; changes will not persist");
    std::error_code error;
    StoredPrefs stored;
    if (std::filesystem::is_regular_file(file, error)) {
        // A file that cannot be opened or read leaves the session with an empty store.
        if (auto db = PrefsDatabase::OpenReadOnly(file)) stored = db->LoadAll().value_or(StoredPrefs{});
    }
    return std::unique_ptr<Prefs>(new Prefs(nullptr, std::move(stored)));
}

std::unique_ptr<Prefs> Prefs::InMemory() {
    return std::unique_ptr<Prefs>(new Prefs(nullptr, {}));
}

std::optional<nlohmann::json> Prefs::DumpReadOnly(const std::filesystem::path& file) {
    // A 0-byte file is a new store to the game (Open fills it in); it holds nothing yet.
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 &&
        !error)
        return nlohmann::json::object();
    const auto db = PrefsDatabase::OpenReadOnly(file);
    if (!db) return std::nullopt;
    const auto stored = db->LoadAll();
    if (!stored) return std::nullopt;
    nlohmann::json out = ValuesToJson(stored->values);
    // These rows are absent from values, so they are added with the reason in place of a value.
    for (const auto& [key, problem] : stored->unreadable)
        out[key] = {{"type", "unreadable"}, {"problem", problem}};
    return out;
}

std::filesystem::path Prefs::DefaultDataDir(const std::string& product) {
    std::string name = product;
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which a plain char can hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is ignored. With /data and the product "Game" the result
    // is /data/game.
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / name;
    return HomeDir() / ".local" / "share" / name;
}

template <class T>
const T* Prefs::Find(std::string_view key) const {
    const auto it = values_.find(key);
    // get_if gives null for another type too, so a missing key and a mistyped one look the same
    // here; Read tells them apart.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

template <class T>
T Prefs::Read(std::string_view key, T fallback) const {
    if (const T* value = Find<T>(key)) return *value;
    const std::string wanted(TypeName(TypeOf(PrefValue{fallback})));
    if (const auto bad = unreadable_.find(key); bad != unreadable_.end()) {
        WarnOnce(key, "prefs: key '" + std::string(key) + "' holds " + bad->second +
                          "; reads as the default " + wanted +
                          " for this use, the stored row is left as it is");
    } else if (const auto other = values_.find(key); other != values_.end()) {
        WarnOnce(key, "prefs: key '" + std::string(key) + "' holds a value of type " +
                          std::string(TypeName(TypeOf(other->second))) + "; read as " + wanted +
                          " it gives the default");
    }
    return fallback;
}

void Prefs::WarnOnce(std::string_view key, const std::string& message) const {
    // insert reports true only for a key not yet in warned_. Change and DeleteAll remove the key
    // again, so a later bad read can be logged anew.
    if (warned_.insert(std::string(key)).second) Log(message);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t fallback) const {
    return Read<std::int32_t>(key, fallback);
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    return Read<float>(key, fallback);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    return Read<std::string>(key, std::string(fallback));
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Change(key, PrefValue{value});
}
void Prefs::SetFloat(std::string_view key, float value) {
    Change(key, PrefValue{value});
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Change(key, PrefValue{std::string(value)});
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end() || unreadable_.find(key) != unreadable_.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Change(key, std::nullopt);
}

void Prefs::DeleteAll() {
    values_.clear();
    unreadable_.clear();
    warned_.clear();
    // Earlier changes are moot once the table is cleared. SetInt on "a", DeleteAll, then SetInt on
    // "b" leaves only b pending with clearAll_ set, so Commit empties the table and then writes b.
    pending_.clear();
    clearAll_ = true;
}

void Prefs::Change(std::string_view key, std::optional<PrefValue> value) {
    if (const auto bad = unreadable_.find(key); bad != unreadable_.end()) unreadable_.erase(bad);
    if (const auto seen = warned_.find(key); seen != warned_.end()) warned_.erase(seen);
    if (value) {
        // The value is copied here because pending_ takes the original below.
        values_.insert_or_assign(std::string(key), *value);
    } else if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
    // Replaces an earlier change to the same key, so Save writes only the last one. Deleting an
    // absent key is recorded as well.
    pending_.insert_or_assign(std::string(key), std::move(value));
}

bool Prefs::Save() {
    if (holds_ > 0) {
        saveWanted_ = true;
        // True here means postponed, not written.
        return true;
    }
    if (!HasUnsavedChanges()) return true;
    // After a failed commit pending_ and clearAll_ stay as they are, so the next Save tries the
    // whole set again.
    if (db_ && !db_->Commit(pending_, clearAll_)) return false;
    pending_.clear();
    clearAll_ = false;
    return true;
}

bool Prefs::ReleaseSaves() {
    // With two holds and one Save in between, the first release goes from 2 to 1 and does nothing,
    // the second reaches 0 and saves. An unmatched release leaves the count at zero.
    if (holds_ == 0 || --holds_ > 0 || !saveWanted_) return true;
    saveWanted_ = false;
    return Save();
}

std::vector<std::string> Prefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // Unreadable rows are not listed, although HasKey reports them.
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

std::vector<PrefEntry> Prefs::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

nlohmann::json Prefs::ToJson() const {
    return ValuesToJson(values_);
}

}  // namespace engine
