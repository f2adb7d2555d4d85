/*
 * Plays move lists on fixture levels through app::RunReplay, in process, and checks the exit code,
 * the error text and the printed states. With JSON output on, each line is one state: the built
 * board first, then one per move, so an index into `states` is also the turn number. The golden
 * tests compare whole boards, which depend on the level, the seed and the order of the moves. The
 * remaining tests cover repeatability, the cell notation, and moves or files that must be refused
 * with code 2.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayCommand.h"

namespace {

// Goes up from this source file to the tests folder, so the source tree must still be in place
// when the test runs.
std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "levels" / name;
}

struct Replay {
    int code = -1;
    std::string out, err;
    std::vector<nlohmann::json> states;
};

// Runs one replay and parses its output line by line. A refused replay prints nothing and leaves
// `states` empty, so tests check `code` or the size before indexing.
Replay Play(const char* level, std::uint64_t seed, const std::string& moves) {
    app::ReplayOptions options;
    options.levelFile = Fixture(level);
    options.seed = seed;
    options.moves = moves;
    options.json = true;
    std::ostringstream out, err;
    Replay r;
    r.code = app::RunReplay(options, out, err);
    r.out = out.str();
    r.err = err.str();
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) r.states.push_back(nlohmann::json::parse(line));
    return r;
}

// Rows run from top to bottom. A cell is two characters, a colour digit and a kind letter,
// followed by a space, so column c starts at character 3 * c.
const std::vector<std::string> kBuiltBoard = {"0s 1s 2s 3s 0s", "2s 3s 0s 1s 2s", "0s 1s 2s 3s 0s",
                                              "2s 3s 0s 1s 2s", "1s 1s 3s 1s 3s"};

// A move is column,row,direction, counted from 0 at the top left. 4,0,D lines nothing up. 2,4,R
// turns the bottom row from 1 1 3 1 3 into 1 1 1 3 3, a line of three.
TEST(Replay, GoldenReplayOfAFixedBoard) {
    const Replay r = Play("replay_small.json", 3, "4,0,D 2,4,R");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.states.size(), 3u);

    const nlohmann::json& built = r.states[0];
    EXPECT_EQ(built["turn"], 0);
    EXPECT_TRUE(built["move"].is_null());
    EXPECT_TRUE(built["stood"].is_null());
    EXPECT_EQ(built["state"], "Playing");
    EXPECT_EQ(built["board"].get<std::vector<std::string>>(), kBuiltBoard);
    EXPECT_EQ(built["limit"], 5);

    const nlohmann::json& reversed = r.states[1];
    EXPECT_EQ(reversed["move"], "4,0,D");
    EXPECT_EQ(reversed["stood"], false) << "no line forms, so the swap glides back";
    EXPECT_EQ(reversed["limit"], 5) << "a reversed swap costs nothing";
    EXPECT_EQ(reversed["moveID"], 0);
    EXPECT_EQ(reversed["board"].get<std::vector<std::string>>(), kBuiltBoard);

    const nlohmann::json& matched = r.states[2];
    EXPECT_EQ(matched["stood"], true);
    EXPECT_EQ(matched["limit"], 4);
    EXPECT_EQ(matched["moveID"], 1);
    EXPECT_GT(matched["score"].get<int>(), 0);
    // Three destroyed pieces leave 27, so the target started at 30.
    EXPECT_EQ(matched["targets"][0]["count"].get<int>(), 27) << "three colour-1 pieces were destroyed";
    const std::vector<std::string> golden = {"0s 2s 2s 3s 0s", "0s 1s 2s 1s 2s", "2s 3s 0s 3s 0s",
                                             "0s 1s 2s 1s 2s", "2s 3s 0s 3s 3s"};
    // Columns 0 to 2 each slid down one row over the cleared cells, and seed 3 filled the top row
    // with 0, 2, 2.
    EXPECT_EQ(matched["board"].get<std::vector<std::string>>(), golden);
    // The two right-hand columns are untouched by the match in the bottom row.
    for (int row = 0; row < 5; ++row) {
        // Nine characters are three cells, so this keeps columns 3 and 4. In row 4 the swap itself
        // changed them from 1 3 to 3 3.
        const std::string was = kBuiltBoard[row].substr(9);
        const std::string now = matched["board"][row].get<std::string>().substr(9);
        EXPECT_EQ(now, row == 4 ? "3s 3s" : was) << "row " << row;
    }
}

// Special pieces made and set off through the player's drag: a line of four leaves a striped piece
// on the swapped piece of its colour, a second line of four another one, and the two swapped
// together clear their row and column. The boards are the recorded ones for seed 5.
TEST(Replay, GoldenReplayOfTwoStripedPiecesMadeAndSwappedTogether) {
    const Replay r = Play("replay_striped.json", 5, "2,4,U 2,4,U 2,3,D");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.states.size(), 4u);
    const auto board = [&](int turn) { return r.states[turn]["board"].get<std::vector<std::string>>(); };
    // Takes the two characters of a cell without the space after it; `turn` 0 would be the board
    // before any move.
    const auto cell = [&](int turn, int col, int row) { return board(turn)[row].substr(col * 3, 2); };

    EXPECT_EQ(cell(1, 2, 4), "1h") << "the colour-1 piece brought down keeps the line's stripe";
    EXPECT_EQ(r.states[1]["targets"][0]["count"], 27) << "the other three of the four were destroyed";
    // Before this move the bottom row reads 2 3 1h 3 3 with a 3 above the stripe. Swapping the two
    // puts 3s in columns 1 to 4, the second line of four.
    EXPECT_EQ(cell(2, 2, 3), "1h") << "the striped piece was swapped up";
    EXPECT_EQ(cell(2, 2, 4), "3h") << "the four 3s leave their stripe on the colour-3 piece";
    for (int turn = 1; turn <= 3; ++turn) {
        EXPECT_EQ(r.states[turn]["stood"], true) << "turn " << turn;
        // Every move here stands, so each costs one from the limit of 5 and raises the move number
        // by one.
        EXPECT_EQ(r.states[turn]["limit"], 5 - turn) << "turn " << turn;
        EXPECT_EQ(r.states[turn]["moveID"], turn) << "turn " << turn;
    }
    EXPECT_EQ(board(1), (std::vector<std::string>{"2s 3s 2s 3s 1s", "0s 1s 2s 2s 0s", "2s 3s 0s 3s 2s",
                                                  "0s 2s 3s 1s 0s", "2s 3s 1h 3s 3s"}));
    EXPECT_EQ(board(2), (std::vector<std::string>{"2s 1s 2s 3s 2s", "0s 3s 2s 3s 1s", "2s 1s 0s 2s 0s",
                                                  "0s 3s 1h 3s 2s", "2s 2s 3h 1s 0s"}));
    EXPECT_EQ(board(3), (std::vector<std::string>{"2s 0s 1s 0s 1s", "2s 3s 3s 2s 2s", "0s 2s 2s 3w 1s",
                                                  "2s 1v 2s 2s 0s", "0s 3s 1s 3s 2s"}));
    EXPECT_EQ(r.states[3]["score"], 290);
    EXPECT_EQ(r.states[3]["targets"][0]["count"], 23);
    // Looks for the letter h alone: the recorded board does hold a 1v and a 3w.
    for (const auto& row : board(3)) EXPECT_EQ(row.find('h'), std::string::npos) << "both stripes went off";
}

// Runs the same replay twice in one process, so state left over from the first run would show up
// as a difference too.
TEST(Replay, SameArgumentsPrintTheSameText) {
    const Replay a = Play("replay_small.json", 9, "2,4,R 0,0,R 1,1,D");
    const Replay b = Play("replay_small.json", 9, "2,4,R 0,0,R 1,1,D");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

// The whole move list is checked before anything is printed. In the fourth case 2,4,R is a good
// move, yet the bad 0,0,U after it still leaves the output empty. In with_holes.json the cell at
// column 2, row 2 is a hole: it names no piece, and dragging into it from above counts as leaving
// the field.
TEST(Replay, MovesThatCannotBeMadeChangeNothing) {
    struct Case {
        const char* level;
        const char* moves;
        const char* says;
    };
    const Case cases[] = {
        {"replay_small.json", "9,0,R", "names no piece"},
        {"replay_small.json", "4,0,R", "leaves the field"},
        {"replay_small.json", "0,4,D", "leaves the field"},
        {"replay_small.json", "2,4,R 0,0,U", "leaves the field"},
        {"replay_small.json", "2,2,X", "column,row,direction"},
        {"with_holes.json", "2,2,U", "names no piece"},
        {"with_holes.json", "2,1,D", "leaves the field"},
    };
    for (const Case& c : cases) {
        const Replay r = Play(c.level, 1, c.moves);
        EXPECT_EQ(r.code, 2) << c.moves;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.moves << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.moves << " printed before the check: " << r.out;
    }
}

TEST(Replay, CellsShowHolesKindsAndBlocks) {
    const Replay r = Play("with_holes.json", 1, "");
    ASSERT_EQ(r.code, 0) << r.err;
    // An empty move list still prints the built board, and nothing more.
    ASSERT_EQ(r.states.size(), 1u);
    const auto board = r.states[0]["board"].get<std::vector<std::string>>();
    const auto blocks = r.states[0]["blocks"].get<std::vector<std::string>>();
    ASSERT_EQ(board.size(), 4u);
    // A hole shows as two dots in both grids, while a cell without a block shows as two
    // underscores in `blocks`. Block names can be longer than two characters, so fixed offsets do
    // not work there.
    EXPECT_EQ(board[2], "0s 1s .. 3s");
    EXPECT_EQ(board[3], "2s 0v 0s 2s");
    EXPECT_EQ(blocks[0], "__ __ __ __");
    EXPECT_EQ(blocks[2], "je1 __ .. __");
    EXPECT_EQ(blocks[3], "je1 __ __ __");
}

TEST(Replay, UnreadableLevelFileIsBadInput) {
    app::ReplayOptions options;
    options.levelFile = Fixture("does_not_exist.json");
    options.moves = "0,0,R";
    std::ostringstream out, err;
    EXPECT_EQ(app::RunReplay(options, out, err), 2);
    EXPECT_NE(err.str().find("does_not_exist.json"), std::string::npos);

    options.levelFile = Fixture("malformed/number_overflow.json");
    // Fresh streams, so that the first error text cannot satisfy the second check.
    std::ostringstream out2, err2;
    EXPECT_EQ(app::RunReplay(options, out2, err2), 2);
    // The message must lead to the spot: file name, path of the field inside the JSON, and line.
    EXPECT_NE(err2.str().find("number_overflow.json: /limit: line 3"), std::string::npos) << err2.str();
}

TEST(Replay, AFolderOrAHugeFileIsBadInputNotACrash) {
    app::ReplayOptions options;
    options.levelFile = Fixture("");
    options.moves = "0,0,R";
    std::ostringstream out, err;
    EXPECT_EQ(app::RunReplay(options, out, err), 2);
    EXPECT_NE(err.str().find("is not a regular file"), std::string::npos) << err.str();

    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tavorin-replay-huge-" + std::to_string(::getpid()) + ".json");
    // The content is well-formed JSON, so only its size can be the reason to refuse it. The
    // temporary stream closes at the end of the statement, which puts the file on disk before the
    // replay opens it.
    std::ofstream(file) << "{\"comment\": \"" << std::string(2000000, 'x') << "\"}";
    options.levelFile = file;
    std::ostringstream out2, err2;
    EXPECT_EQ(app::RunReplay(options, out2, err2), 2);
    EXPECT_NE(err2.str().find("refused unread"), std::string::npos) << err2.str();
    std::filesystem::remove(file);
}

TEST(Replay, ALevelFileNestedTooDeepIsBadInputNotACrash) {
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tavorin-replay-deep-" + std::to_string(::getpid()) + ".json");
    // The brackets balance, so depth is the only fault. At about 600 kB the file gets past the
    // size check that stops the two-megabyte one above. A parser that recursed once per bracket
    // could run out of stack here.
    std::ofstream(file) << "{\"fields\": " << std::string(300000, '[') << std::string(300000, ']') << "}";
    app::ReplayOptions options;
    options.levelFile = file;
    options.moves = "0,0,R";
    std::ostringstream out, err;
    EXPECT_EQ(app::RunReplay(options, out, err), 2);
    // Cut to 200 characters so that a failure does not flood the log.
    EXPECT_NE(err.str().find("nested deeper than 100 levels"), std::string::npos) << err.str().substr(0, 200);
    std::filesystem::remove(file);
}

}  // namespace
