#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace engine {

class PrefsDatabase;

// The persistent key-value store of ints, floats and strings. A key holds one type at a time.
// Writes are visible at once and reach the disk only on Save(), all together or not at all.
// Opening never fails: a damaged file is moved aside and replaced by a fresh store, and a file
// that cannot be opened at all gives an in-memory store; both are logged.
class Prefs {
public:
    // Opens or creates the store at `file`, creating its folders.
    [[nodiscard]] static std::unique_ptr<Prefs> Open(const std::filesystem::path& file);
    // A store that lives and dies with the process; Save() always succeeds.
    [[nodiscard]] static std::unique_ptr<Prefs> InMemory();
    // Every entry of an existing store as ToJson() gives it, read without creating or changing
    // any file; an empty 0-byte file is an empty store; nullopt (logged) when the file is missing or
    // unreadable.
    [[nodiscard]] static std::optional<nlohmann::json> DumpReadOnly(const std::filesystem::path& file);
    // $XDG_DATA_HOME/<product> or ~/.local/share/<product>, product in lower case.
    [[nodiscard]] static std::filesystem::path DefaultDataDir(const std::string& product);

    // Does not save: changes made since the last successful Save() are dropped.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    Prefs(Prefs&&) = delete;
    Prefs& operator=(Prefs&&) = delete;

    // Absent keys give the fallback. A key holding another type, or a stored row that cannot be
    // read as its type, also gives the fallback for that read; that is logged once per key and the
    // stored row is left as it is until the key is set or deleted.
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // Replaces whatever the key held, whatever its type.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // True also for a stored row that cannot be read.
    [[nodiscard]] bool HasKey(std::string_view key) const;
    // Stored rows that cannot be read as their type: key -> what is wrong.
    [[nodiscard]] const PrefProblems& Unreadable() const { return unreadable_; }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last successful Save() in one transaction. On failure
    // (logged) nothing is written and the changes stay pending for the next Save().
    bool Save();

    // While held (calls nest), Save() only notes that a save is wanted; the last ReleaseSaves()
    // makes that one save, so a run of changes that each save reaches the disk together or not at
    // all. PrefsSaveBatch holds them for a scope.
    void HoldSaves() { ++holds_; }
    bool ReleaseSaves();

    // Sorted by key.
    [[nodiscard]] std::vector<std::string> Keys() const;
    [[nodiscard]] std::vector<PrefEntry> Entries() const;
    // {"key": {"type": "int", "value": 3}, ...}
    [[nodiscard]] nlohmann::json ToJson() const;

    // False for an in-memory store, including the fallback when the file could not be opened.
    [[nodiscard]] bool IsPersistent() const { return db_ != nullptr; }
    [[nodiscard]] bool HasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }

private:
    Prefs(std::unique_ptr<PrefsDatabase> db, StoredPrefs stored);
    static std::unique_ptr<Prefs> OpenFallback(const std::filesystem::path& file);
    void Change(std::string_view key, std::optional<PrefValue> value);
    template <class T>
    [[nodiscard]] const T* Find(std::string_view key) const;
    template <class T>
    [[nodiscard]] T Read(std::string_view key, T fallback) const;
    void WarnOnce(std::string_view key, const std::string& message) const;

    std::unique_ptr<PrefsDatabase> db_;
    PrefMap values_;
    PrefProblems unreadable_;
    mutable std::set<std::string, std::less<>> warned_;
    PrefChanges pending_;
    bool clearAll_ = false;
    int holds_ = 0;
    bool saveWanted_ = false;
};

// Holds the store's saves from construction to destruction (see Prefs::HoldSaves).
class PrefsSaveBatch {
public:
    explicit PrefsSaveBatch(Prefs& prefs) : prefs_(prefs) { prefs_.HoldSaves(); }
    ~PrefsSaveBatch() { prefs_.ReleaseSaves(); }
    PrefsSaveBatch(const PrefsSaveBatch&) = delete;
    PrefsSaveBatch& operator=(const PrefsSaveBatch&) = delete;

private:
    Prefs& prefs_;
};

}  // namespace engine
