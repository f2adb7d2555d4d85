/*
 * Checks the message app::AssetsFolderProblem gives for a sound assets folder, incomplete ones, a
 * missing path and a plain file. One temporary directory holds the cases, and a table pairs each
 * with a fragment of its message.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/AssetsCheck.h"
#include "engine/prefs/TempDir.h"

namespace {

TEST(AssetsCheck, NamesWhatTheFolderLacks) {
    prefs_test::TempDir dir;
    std::filesystem::create_directories(dir / "both" / "Combines");
    std::filesystem::create_directories(dir / "both" / "Configs");
    std::filesystem::create_directories(dir / "noCombines" / "Configs");
    std::filesystem::create_directories(dir / "empty");
    std::ofstream(dir / "file") << "x";
    struct Case {
        const char* folder;
        const char* problem;  // empty: sound
    };
    // The opening bracket in the noCombines fragment matters: it follows Combines/ at once, so a
    // message that named Configs/ right after it would not match.
    const Case cases[] = {
        {"both", ""},
        {"noCombines", "lacks Combines/ ("},
        {"empty", "lacks Combines/ and Configs/"},
        {"nowhere", ": no such folder"},
        {"file", ": not a folder"},
    };
    for (const Case& c : cases) {
        const std::string problem = app::AssetsFolderProblem(dir / c.folder, "TAVORIN_ASSETS");
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.folder;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.folder << ": " << problem;
            // rfind from position 0 can match only at the start, so the message must begin with
            // the variable and the path.
            EXPECT_EQ(problem.rfind("TAVORIN_ASSETS=" + (dir / c.folder).string(), 0), 0u) << problem;
        }
    }
}

}  // namespace
