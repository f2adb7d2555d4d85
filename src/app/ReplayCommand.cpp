/*
 * Plays a list of moves on a level without a window and prints the board after each one. RunReplay
 * parses all moves first, builds the level, lets it come to rest and prints turn 0; then each move
 * waits for a movable board, is checked, made, and followed by another wait and print. Waiting
 * before reading is essential, since the state printed is that of a board at rest. Exit code 2
 * means bad input or a move that cannot be made, 1 a board that did not settle, and 0 that every
 * move was played.
 */
#include "app/ReplayCommand.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/BoardStateJson.h"
#include "app/HeadlessLevel.h"
#include "app/LevelFile.h"
#include "zestora/core/LevelManager.h"
#include "zestora/items/SwapGesture.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace app {
namespace {

using Zestora::Scripts::Core::GameState;
using Zestora::Scripts::Items::SwapGesture;
using Zestora::Scripts::Items::SwapMove;

// Game time a swap may take to come to rest before the game counts as stuck.
constexpr double kStillSeconds = 600;

// Splits on white space and parses each word as a move. One bad word rejects the whole list, while
// an empty text gives an empty list, which is valid and prints only turn 0.
std::optional<std::vector<SwapMove>> ParseMoves(const std::string& text, std::ostream& err) {
    std::vector<SwapMove> moves;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        std::optional<SwapMove> move = SwapGesture::Parse(word);
        if (!move) {
            err << "tavorin replay: move \"" << word
                << "\" is not \"column,row,direction\" (direction L, R, U or D)\n";
            return std::nullopt;
        }
        moves.push_back(*move);
    }
    return moves;
}

// Prints the same state object that the JSON form dumps, so both forms come from one source. The
// keys used here must exist with these types.
void PrintText(std::ostream& out, const nlohmann::ordered_json& s) {
    out << "turn " << s["turn"].get<int>();
    // The move is null for turn 0, the board before any move, so that line has neither a move nor
    // "stood" or "reversed".
    if (!s["move"].is_null())
        out << "  move " << s["move"].get<std::string>() << (s["stood"].get<bool>() ? " stood" : " reversed");
    out << "  " << s["state"].get<std::string>() << "  score " << s["score"].get<int>() << "  stars "
        << s["stars"].get<int>() << "  limit " << s["limit"].get<int>() << "  moveID "
        << s["moveID"].get<int>() << '\n';
    for (const auto& t : s["targets"])
        out << "  target " << t["name"].get<std::string>() << ": " << t["count"].get<int>() << '\n';
    const auto& board = s["board"];
    const auto& blocks = s["blocks"];
    // The two grids are printed side by side, row by row, so `blocks` must have at least as many
    // rows as `board`.
    for (std::size_t row = 0; row < board.size(); ++row)
        out << "  " << board[row].get<std::string>() << "   | " << blocks[row].get<std::string>() << '\n';
}

void Print(std::ostream& out, bool json, const nlohmann::ordered_json& state) {
    if (json) {
        // dump() without an indent keeps each state on one line, so the output can be read line by
        // line.
        out << state.dump() << '\n';
    } else {
        PrintText(out, state);
    }
}

// The states after which no further move is accepted; RunReplay tests this before each move.
bool Over(GameState state) {
    return state == GameState::Win || state == GameState::GameOver || state == GameState::BombFailed;
}

// Every move of a one-field level must start on a square of the field and point at another one;
// checked on the built field before any move is made.
std::string CheckGeometry(const Zestora::Scripts::Level::FieldBoard& field,
                          const std::vector<SwapMove>& moves) {
    for (const SwapMove& move : moves) {
        // Looks only at squares, not at the pieces on them, because those change with every move.
        // Whether a swap is possible is left to the check just before it is made.
        const auto* from = field.GetSquare(move.col, move.row, false);
        const auto* to = field.GetSquare(move.TargetCol(), move.TargetRow(), false);
        if (!from || from->IsNone()) return "move " + move.Text() + " names no piece";
        if (!to || to->IsNone()) return "move " + move.Text() + " leaves the field";
    }
    return {};
}

}  // namespace

int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    // Done before the level is loaded, so a mistyped move stops the run with nothing printed to
    // `out`.
    const std::optional<std::vector<SwapMove>> moves = ParseMoves(options.moves, err);
    if (!moves) return 2;
    HeadlessLevelOptions level{
        .level = options.level, .seed = options.seed, .assetsRoot = options.assetsRoot};
    if (!options.levelFile.empty()) {
        std::optional<LevelFile> file = ReadLevelFile(options.levelFile, "replay", err);
        if (!file) return 2;
        level.levelFile = std::move(file->definition);
        // The number in the file replaces the one in the options, and the check below then applies
        // to whichever is in force.
        level.level = file->level;
    }
    if (level.level < 1) {
        err << "tavorin replay: give --level N (N at least 1) or --level-file F\n";
        return 2;
    }
    HeadlessLevel game(level);
    std::string error;
    if (!game.Start(error)) {
        err << "tavorin replay: " << error << '\n';
        return 2;
    }
    if (!game.RunUntilStill(kStillSeconds)) {
        err << "tavorin replay: the board never came to rest after it was built\n";
        return 1;
    }
    auto& controller = game.controller();
    // With more than one sub level, later moves may belong to a field of another shape, so
    // checking them all against the first would be wrong. Those runs rely on the check made at
    // each turn.
    if (game.field() && controller.GetLastSubLevel() == 1) {
        const std::string bad = CheckGeometry(*game.field(), *moves);
        if (!bad.empty()) {
            err << "tavorin replay: " << bad << '\n';
            return 2;
        }
    }
    // Turn 0: no move and no verdict, just the board at rest.
    Print(out, options.json, BoardStateJson::State(controller, 0, std::nullopt, std::nullopt));
    int turn = 0;
    for (const SwapMove& move : *moves) {
        ++turn;
        // As a player waits: a board without a swap is shuffled first.
        if (!game.RunUntilMovable(kStillSeconds)) {
            err << "tavorin replay: the board never came to rest before move " << turn << " (" << move.Text()
                << ")\n";
            return 1;
        }
        // Fetched again each turn and not kept from the start; it can be null, which is handled
        // below.
        auto* field = game.field();
        // Tested after the wait, since the level may end while the board settles. Moves left over
        // then count as bad input, but a last move that ends the level is still printed and
        // returns 0.
        if (Over(controller.gameStatus())) {
            err << "tavorin replay: the level ended before move " << turn << " (" << move.Text() << ")\n";
            return 2;
        }
        const std::string bad = field ? SwapGesture::Check(*field, move) : "no field is in play";
        if (!bad.empty()) {
            err << "tavorin replay: turn " << turn << ": " << bad << '\n';
            return 2;
        }
        // Remembered to tell whether the swap stood: if MoveID is 4 before and 5 after, the turn
        // prints "stood"; if it is still 4, "reversed".
        const int moveBefore = controller.MoveID();
        (void)game.MakeSwap(move);
        // The state and MoveID are read only after this wait, so the printed turn includes
        // everything the swap set off.
        if (!game.RunUntilStill(kStillSeconds)) {
            err << "tavorin replay: the board never came to rest after move " << turn << " (" << move.Text()
                << ")\n";
            return 1;
        }
        Print(out, options.json,
              BoardStateJson::State(controller, turn, move.Text(), controller.MoveID() != moveBefore));
    }
    return 0;
}

}  // namespace app
