/*
 * Checks how Prefs treats stored data it can't hand out in the type asked for. The tests plant a
 * broken row through a plain SQLite connection, reopen the store with Prefs, then look at the log,
 * the defaults returned and the row left in the table. Two situations are kept apart: a row whose
 * columns don't fit its type number, reported while opening, and a well-formed value read through
 * the getter of another type, reported at the read. Prefs and the plain connection take turns on
 * one file, so inner blocks end the first before the second starts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "TempDir.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using engine::Prefs;
using prefs_test::TempDir;

// Runs statements on a file with a plain connection; returns the first column of the last row.
std::string RawQuery(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result;
    // The callback runs once per row and overwrites the result, which is why the last row wins. A
    // NULL column becomes "(null)", so it can be told from a query that gives no rows.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "(null)";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

// A store holding Keep = 5 and one row `key` written straight into the table.
std::filesystem::path StoreWithRow(const TempDir& dir, const std::string& values) {
    const auto file = dir / "prefs.db";
    {
        // Prefs has to open the file first, because the insert below needs the prefs table to
        // exist.
        auto prefs = Prefs::Open(file);
        prefs->SetInt("Keep", 5);
        EXPECT_TRUE(prefs->Save());
    }
    // The values are pasted in as SQL text, which lets a case choose the kind of literal: 'abc' is
    // text, X'00ff' a blob, 2.5 a real.
    RawQuery(file, "INSERT OR REPLACE INTO prefs(key, type, ival, fval, sval) VALUES('Odd', " + values + ")");
    return file;
}

TEST(PrefsWrongType, UnreadableRowsAreLoggedReadAsTheDefaultAndKeptAsStored) {
    struct Case {
        const char* values;  // type, ival, fval, sval
        const char* logged;
    };
    // Type 1 takes its value from ival, 2 from fval and 3 from sval. 99999999999 is a valid SQLite
    // integer but above 2147483647, the largest 32-bit int, hence its separate message.
    const Case cases[] = {
        {"1, 'abc', NULL, NULL", "an int row whose value is not an integer"},
        {"1, NULL, NULL, NULL", "an int row whose value is not an integer"},
        {"1, 2.5, NULL, NULL", "an int row whose value is not an integer"},
        {"1, 99999999999, NULL, NULL", "out of range"},
        {"2, 'x', 'y', NULL", "a float row whose value is not a number"},
        {"2, NULL, NULL, NULL", "a float row whose value is not a number"},
        {"3, NULL, NULL, X'00ff'", "a string row whose value is not a text"},
        {"3, NULL, NULL, NULL", "a string row whose value is not a text"},
        {"7, 1, NULL, NULL", "unknown type 7"},
        {"'int', 1, NULL, NULL", "type is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        TempDir dir;
        const auto file = StoreWithRow(dir, c.values);
        // quote() turns NULL into the text NULL. Without it a single NULL column would make the
        // whole || result NULL, and the comparison after the save could not tell one row from
        // another.
        const std::string before = RawQuery(
            file, "SELECT quote(type)||quote(ival)||quote(fval)||quote(sval) FROM prefs WHERE key='Odd'");
        // Capturing starts after the row is planted, and the message is checked before any getter
        // runs, so it must come from Open itself.
        engine::LogCapture log;
        {
            auto prefs = Prefs::Open(file);
            EXPECT_TRUE(log.Contains(c.logged));
            EXPECT_TRUE(prefs->HasKey("Odd"));
            EXPECT_EQ(prefs->Unreadable().count("Odd"), 1u);
            EXPECT_EQ(prefs->GetInt("Odd", -3), -3);
            EXPECT_EQ(prefs->GetFloat("Odd", 1.5f), 1.5f);
            EXPECT_EQ(prefs->GetString("Odd", "dflt"), "dflt");
            EXPECT_EQ(prefs->GetInt("Keep"), 5);
            // Saving a change to another key makes Prefs write the store while Odd is unreadable;
            // the raw row must come through that unchanged.
            prefs->SetInt("Keep", 6);
            EXPECT_TRUE(prefs->Save());
        }
        EXPECT_EQ(
            RawQuery(file,
                     "SELECT quote(type)||quote(ival)||quote(fval)||quote(sval) FROM prefs WHERE key='Odd'"),
            before);
        EXPECT_EQ(RawQuery(file, "SELECT ival FROM prefs WHERE key='Keep'"), "6");
        const auto dumped = Prefs::DumpReadOnly(file);
        ASSERT_TRUE(dumped.has_value());
        EXPECT_EQ((*dumped)["Odd"]["type"], "unreadable");
    }
}

TEST(PrefsWrongType, ReadingAnotherTypeIsLoggedOncePerKey) {
    struct Case {
        const char* key;
        bool asInt;
        const char* logged;
    };
    const Case cases[] = {{"Text", true, "key 'Text' holds a value of type string; read as int"},
                          {"Whole", false, "key 'Whole' holds a value of type int; read as string"}};
    auto prefs = Prefs::InMemory();
    prefs->SetString("Text", "abc");
    prefs->SetInt("Whole", 777);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture per case keeps the counts apart: two reads must give the default twice but
        // log one line.
        engine::LogCapture log;
        if (c.asInt) {
            EXPECT_EQ(prefs->GetInt(c.key, 4), 4);
            EXPECT_EQ(prefs->GetInt(c.key, 4), 4);
        } else {
            EXPECT_EQ(prefs->GetString(c.key, "d"), "d");
            EXPECT_EQ(prefs->GetString(c.key, "d"), "d");
        }
        EXPECT_EQ(log.Count(c.logged), 1u);
    }
    // The mismatched reads must not have converted or dropped the stored values.
    EXPECT_EQ(prefs->GetString("Text"), "abc");
    EXPECT_EQ(prefs->GetInt("Whole"), 777);
}

TEST(PrefsWrongType, SettingAnUnreadableKeyReplacesItsRow) {
    TempDir dir;
    const auto file = StoreWithRow(dir, "1, 'abc', NULL, NULL");
    {
        auto prefs = Prefs::Open(file);
        prefs->SetInt("Odd", 9);
        // The unreadable mark goes as soon as the key is set, before Save; the reopen below shows
        // that the row on disk was replaced too.
        EXPECT_TRUE(prefs->Unreadable().empty());
        EXPECT_EQ(prefs->GetInt("Odd"), 9);
        EXPECT_TRUE(prefs->Save());
    }
    EXPECT_EQ(Prefs::Open(file)->GetInt("Odd"), 9);
}

}  // namespace
