/*
 * Kills a process in the middle of saving, many times over, and checks that the store on disk
 * always holds one complete save. A forked child writes numbered generations, giving the same
 * number to its keys within each save, until the parent kills it after a random delay. The parent
 * then checks the database, reads the generation back and starts the next child one above it.
 * Generations may therefore stay equal from one kill to the next but must not go back, as that
 * would mean a completed save was lost.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "TempDir.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using engine::Prefs;
using prefs_test::TempDir;

constexpr int kKeys = 20;
constexpr int kKills = 60;

std::string IntKey(int k) {
    return "gen" + std::to_string(k);
}
std::string TextKey(int k) {
    return "text" + std::to_string(k);
}

// Long enough that one save spans several database pages.
std::string Payload(int generation) {
    // Generation 27 gives 300 times 'b' followed by 27. The letter repeats after 26 generations,
    // so the number at the end is what tells 1 and 27 apart.
    return std::string(300, static_cast<char>('a' + generation % 26)) + std::to_string(generation);
}

// The child: saves generation after generation until it is killed.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int generation) {
    auto prefs = Prefs::Open(file);
    // An in-memory store would make the test meaningless. The child leaves with _exit so that it
    // does not run the exit handlers or flush the buffers it inherited from the test process.
    if (!prefs->IsPersistent()) _exit(3);
    for (;; ++generation) {
        for (int k = 0; k < kKeys; ++k) {
            prefs->SetInt(IntKey(k), generation);
            prefs->SetString(TextKey(k), Payload(generation));
        }
        if (!prefs->Save()) _exit(4);
    }
}

// Yields in a loop instead of sleeping, since a sleep can overshoot delays this short.
void PollFor(std::chrono::microseconds delay) {
    const auto until = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    // Opened for writing because SQLite may have to recover the log a killed writer left behind.
    // The create flag is left out, so a missing file gives "cannot open" and not a new empty
    // database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
    }
    sqlite3_close(db);
    return verdict;
}

// The generation every key holds; a mix of two saves fails the test.
int StoredGeneration(const std::filesystem::path& file) {
    engine::LogCapture log;
    auto prefs = Prefs::Open(file);
    EXPECT_TRUE(prefs->IsPersistent());
    EXPECT_FALSE(log.Contains("damaged"));
    const int generation = prefs->GetInt(IntKey(0), 0);
    // Writers start at generation 1, so 0 means that no save was completed, and then no key at all
    // may be present.
    if (generation == 0) {
        EXPECT_TRUE(prefs->Keys().empty());
        return 0;
    }
    // Each generation writes 20 numbers and 20 texts, so a whole save has 40 keys.
    EXPECT_EQ(prefs->Keys().size(), static_cast<std::size_t>(2 * kKeys));
    for (int k = 0; k < kKeys; ++k) {
        EXPECT_EQ(prefs->GetInt(IntKey(k), -1), generation) << IntKey(k);
        EXPECT_EQ(prefs->GetString(TextKey(k)), Payload(generation)) << TextKey(k);
    }
    return generation;
}

TEST(PrefsCrash, KilledWriterLeavesOneWholeSave) {
    TempDir dir;
    const auto file = dir / "prefs.db";
    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on the machine.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    int last = 0;
    int advanced = 0;
    // The counter hides the system call of the same name, which is why the call below is written
    // with a leading ::.
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "only " << kill << " kills in time";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child does not come back from this call, so the rest of the loop runs in the parent
        // alone.
        if (child == 0) RunWriter(file, last + 1);
        PollFor(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A writer that ended by itself failed to open its store (3) or to save (4), and that must
        // not pass for a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        // NOTE: on a busy machine a writer can be killed before it created the store at all.
        if (last == 0 && !std::filesystem::exists(file)) continue;
        ASSERT_EQ(IntegrityCheck(file), "ok") << "after kill " << kill;
        const int generation = StoredGeneration(file);
        // The helper's own checks do not stop the test, so this ends it at the first bad kill,
        // before the next writer changes the file.
        ASSERT_FALSE(testing::Test::HasFailure()) << "after kill " << kill;
        ASSERT_GE(generation, last) << "after kill " << kill;
        if (generation > last) ++advanced;
        last = generation;
    }
    // More than 15 of the 60 kills must have found a newer save; otherwise the writers were mostly
    // killed too early to prove much.
    EXPECT_GT(advanced, kKills / 4) << "too few kills landed after a completed save";
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
}

}  // namespace
