/*
 * Covers the preference store from typed reads and writes to damaged files and folders that cannot
 * be written. Changes live in memory until Save, so many tests close the store in an inner scope
 * and open it again to see what really reached the file. Plain SQLite connections and raw bytes
 * are used beside the store, to damage a file, lock it or prove that it was left alone. Where no
 * file can be used, the store must go on in memory and say so in the log.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <limits>
#include <optional>

#include "TempDir.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using engine::Prefs;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

// Runs statements on a file with a plain connection; returns the first column of the last row.
std::string RawQuery(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // Creates the database if the file is absent, which the helpers that prepare foreign files
    // rely on.
    sqlite3_open(file.c_str(), &db);
    std::string result;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted to make two listings comparable.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Prefs, AbsentKeysGiveTheFallback) {
    auto prefs = Prefs::InMemory();
    EXPECT_FALSE(prefs->HasKey("missing"));
    EXPECT_EQ(prefs->GetInt("missing"), 0);
    EXPECT_EQ(prefs->GetInt("missing", -7), -7);
    EXPECT_EQ(prefs->GetFloat("missing"), 0.0f);
    EXPECT_EQ(prefs->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(prefs->GetString("missing"), "");
    EXPECT_EQ(prefs->GetString("missing", "none"), "none");
    EXPECT_TRUE(prefs->Keys().empty());
}

// Setting a key replaces its value and its type. Reading it as another type gives the fallback,
// without conversion, both in memory and after reopening.
TEST(Prefs, KeyHoldsOnlyItsLastType) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    {
        auto prefs = Prefs::Open(file);
        prefs->SetInt("a", 5);
        EXPECT_EQ(prefs->GetFloat("a", 1.5f), 1.5f);
        EXPECT_EQ(prefs->GetString("a", "x"), "x");
        prefs->SetString("a", "five");
        EXPECT_EQ(prefs->GetInt("a", -1), -1);
        prefs->SetFloat("b", 0.5f);
        // The float stored a line earlier must be gone, not kept beside the integer under the same
        // key.
        prefs->SetInt("b", 9);
        EXPECT_EQ(prefs->GetFloat("b", -1.0f), -1.0f);
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->GetString("a"), "five");
    EXPECT_EQ(prefs->GetInt("a", -1), -1);
    EXPECT_EQ(prefs->GetInt("b"), 9);
    EXPECT_EQ(prefs->GetFloat("b", -1.0f), -1.0f);
}

TEST(Prefs, ValuesRoundTripExactlyThroughTheFile) {
    const std::vector<std::int32_t> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // Covers empty text, multi-byte characters and a zero byte in the middle. The explicit length
    // of 10 is needed there, since a plain literal would end at the zero after three characters.
    const std::vector<std::string> strings = {"", "plain", "天天消消乐 · 第 12 关", "emoji \xF0\x9F\x8D\x92",
                                              std::string("nul\0inside", 10)};
    TempDir dir;
    const auto file = dir / "prefs.db";
    {
        auto prefs = Prefs::Open(file);
        for (std::size_t i = 0; i < ints.size(); ++i) prefs->SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) prefs->SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i)
            prefs->SetString("s" + std::to_string(i), strings[i]);
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Prefs::Open(file);
    ASSERT_TRUE(prefs->IsPersistent());
    // The fallback 42 is not among the test values, so a lost key cannot pass as a stored one.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(prefs->GetInt("i" + std::to_string(i), 42), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Bits are compared because == would call -0.0 and 0.0 equal and would not even match a
        // NaN with itself.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs->GetFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float #" << i;
    }
    for (std::size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(prefs->GetString("s" + std::to_string(i)), strings[i]);
    EXPECT_EQ(RawQuery(file, "PRAGMA journal_mode"), "wal");
}

TEST(Prefs, DropsChangesNotSavedBeforeClose) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    {
        auto prefs = Prefs::Open(file);
        prefs->SetInt("kept", 1);
        prefs->SetString("name", "saved");
        ASSERT_TRUE(prefs->Save());
        // From here on the changes are visible through this object but are not saved, and closing
        // the store must discard them.
        prefs->SetInt("kept", 2);
        prefs->SetInt("extra", 3);
        prefs->DeleteKey("name");
        EXPECT_EQ(prefs->GetInt("kept"), 2);
        EXPECT_FALSE(prefs->HasKey("name"));
        EXPECT_TRUE(prefs->HasUnsavedChanges());
    }
    auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->GetInt("kept"), 1);
    EXPECT_EQ(prefs->GetString("name"), "saved");
    EXPECT_FALSE(prefs->HasKey("extra"));
}

TEST(Prefs, DeletesReachTheFileOnSave) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    {
        auto prefs = Prefs::Open(file);
        for (const char* key : {"a", "b", "c"}) prefs->SetInt(key, 1);
        ASSERT_TRUE(prefs->Save());
        prefs->DeleteKey("b");
        ASSERT_TRUE(prefs->Save());
    }
    {
        auto prefs = Prefs::Open(file);
        EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"a", "c"}));
        // The clear and the write after it go into the same save, so the new key must survive the
        // clear.
        prefs->DeleteAll();
        prefs->SetString("after", "clear");
        EXPECT_EQ(prefs->Keys(), std::vector<std::string>{"after"});
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->Keys(), std::vector<std::string>{"after"});
}

TEST(Prefs, ToJsonListsEveryEntryWithItsType) {
    auto prefs = Prefs::InMemory();
    prefs->SetInt("level", 3);
    prefs->SetFloat("volume", 0.5f);
    prefs->SetString("名字", "玩家");
    const auto expected = nlohmann::json::parse(R"({
        "level": {"type": "int", "value": 3},
        "volume": {"type": "float", "value": 0.5},
        "名字": {"type": "string", "value": "玩家"}
    })");
    EXPECT_EQ(prefs->ToJson(), expected);
    const auto entries = prefs->Entries();
    ASSERT_EQ(entries.size(), 3u);
    // The three keys were added in an order that is also their byte order, so volume is second
    // either way.
    EXPECT_EQ(entries[1].key, "volume");
    EXPECT_EQ(entries[1].Type(), engine::PrefType::Float);
}

TEST(Prefs, CreatesMissingFolders) {
    TempDir dir;
    const auto file = dir.Path() / "a" / "b" / "prefs.db";
    {
        auto prefs = Prefs::Open(file);
        EXPECT_TRUE(prefs->IsPersistent());
        prefs->SetInt("x", 1);
        ASSERT_TRUE(prefs->Save());
    }
    EXPECT_EQ(Prefs::Open(file)->GetInt("x"), 1);
}

// Pairs a way of spoiling the file with a name for the failure trace.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
};

void WriteGarbage(const std::filesystem::path& file) {
    WriteBytes(file, "this is not a database\x01\x02\xff\xfe");
}

// A sound SQLite database that belongs to something else: it has no prefs table.
void WriteForeignSchema(const std::filesystem::path& file) {
    RawQuery(file, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}

// The table name is right but the columns are not, so looking for the table alone would not reveal
// the problem.
void WriteWrongColumns(const std::filesystem::path& file) {
    RawQuery(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)");
}

// Breaks the page type byte of the table's root page, which quick_check reports.
void BreakTablePage(const std::filesystem::path& file) {
    {
        auto prefs = Prefs::Open(file);
        // Holds 30,000 characters of values, so the table needs several pages and the file extends
        // beyond its root page, as the size check below requires.
        for (int i = 0; i < 300; ++i) prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(prefs->Save());
    }
    // Asks the file itself where the table starts and how large a page is, so the helper does not
    // depend on SQLite's defaults.
    const int root = std::stoi(RawQuery(file, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'"));
    const int pageSize = std::stoi(RawQuery(file, "PRAGMA page_size"));
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), static_cast<std::size_t>(root * pageSize));
    // Pages are numbered from 1, so page n starts at (n - 1) times the page size; with root 2 and
    // pages of 4096 bytes that is offset 4096.
    bytes[static_cast<std::size_t>((root - 1) * pageSize)] = '\x07';
    WriteBytes(file, bytes);
}

// Whatever the damage, the old file must be kept byte for byte under another name, with that name
// in the log, and a new empty store must take its place.
TEST(Prefs, MovesDamagedFileAsideAndStartsFresh) {
    const DamageCase cases[] = {{"garbage", WriteGarbage},
                                {"foreign schema", WriteForeignSchema},
                                {"wrong columns", WriteWrongColumns},
                                {"broken page", BreakTablePage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "prefs.db";
        c.damage(file);
        // Taken before the store is opened, since opening is what moves the file.
        const std::string original = ReadBytes(file);
        engine::LogCapture log;
        {
            auto prefs = Prefs::Open(file);
            ASSERT_TRUE(prefs->IsPersistent());
            EXPECT_TRUE(prefs->Keys().empty());
            prefs->SetInt("fresh", 1);
            ASSERT_TRUE(prefs->Save());
        }
        // The end of the new name is not fixed, so the file is found by its prefix.
        std::optional<std::filesystem::path> aside;
        for (const auto& name : FilesIn(dir.Path())) {
            if (name.string().starts_with("prefs.db.corrupt-")) aside = dir.Path() / name;
        }
        ASSERT_TRUE(aside.has_value());
        EXPECT_EQ(ReadBytes(*aside), original);
        EXPECT_TRUE(log.Contains(aside->string()));
        // The replacement must be a working store on disk, not just one in memory.
        EXPECT_EQ(Prefs::Open(file)->GetInt("fresh"), 1);
    }
}

// One part of the path is a plain file, so the folders below it cannot be created, not even by
// root.
TEST(Prefs, FallsBackToMemoryWhenTheFolderCannotBeMade) {
    TempDir dir;
    WriteBytes(dir / "occupied", "a file where a folder should be");
    const auto file = dir.Path() / "occupied" / "data" / "prefs.db";
    engine::LogCapture log;
    auto prefs = Prefs::Open(file);
    EXPECT_FALSE(prefs->IsPersistent());
    EXPECT_TRUE(log.Contains("in-memory"));
    EXPECT_TRUE(log.Contains(file.string()));
    prefs->SetInt("x", 4);
    // In memory, Save has nothing to write and still reports success, so callers need no special
    // case.
    EXPECT_TRUE(prefs->Save());
    EXPECT_EQ(prefs->GetInt("x"), 4);
}

// Opens a store in a folder the process may read but not write, and checks the fallback.
bool OpensReadOnlyFolderInMemory(const std::filesystem::path& file) {
    engine::LogCapture log;
    auto prefs = Prefs::Open(file);
    // The value 7 was saved earlier through a writable store, so the fallback has to load what it
    // can read and not start empty.
    if (prefs->IsPersistent() || !log.Contains("in-memory") || prefs->GetInt("saved") != 7) return false;
    prefs->SetInt("saved", 8);
    return prefs->Save();
}

TEST(Prefs, FallsBackToMemoryInReadOnlyFolderKeepingSavedValues) {
    TempDir dir;
    const auto folder = dir / "data";
    const auto file = folder / "prefs.db";
    {
        auto prefs = Prefs::Open(file);
        prefs->SetInt("saved", 7);
        ASSERT_TRUE(prefs->Save());
    }
    using std::filesystem::perms;
    // Others get read and search rights too, because the check may run as a different user who
    // still has to reach the file.
    const perms readOnly = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                           perms::others_read | perms::others_exec;
    // Applied to the parent first, which keeps its owner's write permission; the folder with the
    // store loses it.
    std::filesystem::permissions(dir.Path(), readOnly | perms::owner_write);
    std::filesystem::permissions(folder, readOnly);
    if (geteuid() == 0) {
        // Folder permissions do not stop root: check in a child that runs as an ordinary user.
        EXPECT_EXIT(
            {
                if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(3);
                std::_Exit(OpensReadOnlyFolderInMemory(file) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        EXPECT_TRUE(OpensReadOnlyFolderInMemory(file));
    }
    // Gives the write permission back so that the folder's contents can be deleted when the test
    // ends.
    std::filesystem::permissions(folder, perms::owner_all);
}

// A save that fails must leave the changes pending, so that the same call succeeds once the
// obstacle is gone.
TEST(Prefs, FailedSaveKeepsChangesForALaterSave) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    auto prefs = Prefs::Open(file);
    prefs->SetInt("a", 1);
    // Deleting a key that was not there must not upset the later save.
    prefs->DeleteKey("never");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // Takes SQLite's write lock at once, without waiting for a first write, so the save below
    // finds the database locked by another connection.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture log;
        EXPECT_FALSE(prefs->Save());
        EXPECT_TRUE(log.Contains("save failed for " + file.string()));
    }
    EXPECT_TRUE(prefs->HasUnsavedChanges());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(prefs->Save());
    EXPECT_FALSE(prefs->HasUnsavedChanges());
    // Closes the store first, so the value read next comes from the file.
    prefs.reset();
    EXPECT_EQ(Prefs::Open(file)->GetInt("a"), 1);
}

TEST(Prefs, DumpReadOnlyReadsWithoutChangingAnything) {
    TempDir dir;
    // The characters ?, # and % have a meaning in SQLite's file addresses and would lead to
    // another path if passed on unescaped; the folder name also has a space and a non-ASCII
    // letter.
    const auto folder = dir / "odd ?#% 名";
    const auto file = folder / "prefs.db";
    auto prefs = Prefs::Open(file);
    prefs->SetInt("coins", 120);
    prefs->SetString("lang", "中文");
    ASSERT_TRUE(prefs->Save());
    const nlohmann::json expected = prefs->ToJson();
    // Dumps once beside an open store and once after it was closed, as the file can be in a
    // different state in the two cases.
    const auto whileOpen = Prefs::DumpReadOnly(file);
    ASSERT_TRUE(whileOpen.has_value());
    EXPECT_EQ(*whileOpen, expected);
    prefs.reset();
    const auto before = FilesIn(folder);
    const std::string bytes = ReadBytes(file);
    const auto closed = Prefs::DumpReadOnly(file);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(*closed, expected);
    // The listing also catches helper files that a reading connection might leave beside the
    // database.
    EXPECT_EQ(FilesIn(folder), before);
    EXPECT_EQ(ReadBytes(file), bytes);
}

// A plain SQLite open would create the file, so this checks that neither a file nor a folder
// appears when there is nothing to dump.
TEST(Prefs, DumpReadOnlyNeverCreatesAStore) {
    TempDir dir;
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::DumpReadOnly(dir.Path() / "sub" / "prefs.db").has_value());
    EXPECT_FALSE(Prefs::DumpReadOnly(dir / "prefs.db").has_value());
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
    EXPECT_TRUE(log.Contains((dir / "prefs.db").string()));
}

// The variables belong to the whole process, so they are saved first and put back at the end for
// the tests that follow.
TEST(Prefs, DefaultDataDirFollowsXdgThenHome) {
    // Copies the text, because the pointer from getenv may become invalid once the variable is
    // changed.
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    // The application name is turned to lower case in the path.
    EXPECT_EQ(Prefs::DefaultDataDir("Tavorin"), std::filesystem::path("/data/xdg/tavorin"));
    // A relative path is not accepted here, so the folder under HOME is used as if the variable
    // were unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Prefs::DefaultDataDir("Tavorin"), std::filesystem::path("/home/player/.local/share/tavorin"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DefaultDataDir("tavorin"), std::filesystem::path("/home/player/.local/share/tavorin"));
    // Nothing is needed when it was unset before, since it has just been removed above.
    if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    if (home) setenv("HOME", home->c_str(), 1);
    if (!home) unsetenv("HOME");
}

}  // namespace
