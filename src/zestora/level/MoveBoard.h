#pragma once
#include <array>
#include <bit>
#include <cstdint>

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::Level {

class FieldBoard;

// A snapshot of a field for the move finder: one bit per cell in column-major order (bit
// col × rows + row), so the lowest set bit is the first cell of the finder's walk (columns
// outside, rows inside). Candidates(colour) gives every search square where one of the four move
// families would succeed for that colour; the finder then checks only the first of them on the
// real squares. Fields of more than 128 cells or palettes of more than kMaxColours colours are
// not snapshotted (Build returns false) and are searched square by square.
class MoveBoard {
public:
    __extension__ using Bits = unsigned __int128;
    static constexpr int kMaxCells = 128;
    static constexpr int kMaxColours = 16;

    // Reads the field's squares and pieces. `tutorialOnly`: only tutorial pieces count for moves;
    // `blocksMatch`: a 2 × 2 block of one colour is a match (the level makes flying pieces).
    [[nodiscard]] bool Build(const FieldBoard& field, int colours, bool tutorialOnly,
                             bool blocksMatch = true);

    // Search squares (holding a piece that may leave) where a line, block, gap or special-pair
    // move of `colour` is found.
    [[nodiscard]] Bits Candidates(int colour) const;
    // Squares the finder tries families at: they exist, hold a piece and allow leaving.
    [[nodiscard]] Bits SearchSquares() const { return base_; }

    // A piece that lines up with its colour in a match: colour bombs and ingredients carry a colour
    // but never join a run, and falling or destroying pieces are not looked at, so a move that
    // counts them is a swap the game reverses.
    [[nodiscard]] static bool CountsForColour(const Items::Item& piece);

    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int cols() const { return cols_; }

    [[nodiscard]] static int LowestCell(Bits bits) {
        const auto low = static_cast<std::uint64_t>(bits);
        if (low != 0) return std::countr_zero(low);
        return 64 + std::countr_zero(static_cast<std::uint64_t>(bits >> 64));
    }

private:
    // The bit at S is set when the neighbour of S on that side is reachable (no wall) and has X.
    [[nodiscard]] Bits Up(Bits x) const { return (x << 1) & openUp_; }
    [[nodiscard]] Bits Down(Bits x) const { return (x >> 1) & openDown_; }
    [[nodiscard]] Bits Left(Bits x) const { return (x << rows_) & openLeft_; }
    [[nodiscard]] Bits Right(Bits x) const { return (x >> rows_) & openRight_; }

    void ReadCells(const FieldBoard& field, int colours, bool tutorialOnly);
    void OpenSides();
    void CloseWalls(const FieldBoard& field);
    void PairSpecials();

    int rows_ = 0;
    int cols_ = 0;
    int colours_ = 0;
    bool blocksMatch_ = true;
    Bits exists_ = 0;
    Bits base_ = 0;
    Bits enter_ = 0;
    Bits leave_ = 0;
    // Cells whose whole 3 × 3 neighbourhood lies inside the field.
    Bits inner_ = 0;
    Bits openUp_ = 0, openDown_ = 0, openLeft_ = 0, openRight_ = 0;
    // Special pieces that may pair: on the search square, and as the neighbour that is taken.
    Bits pairable_ = 0;
    Bits pairPartner_ = 0;
    Bits pairPartnerMoves_ = 0;
    // Search squares where the special pair succeeds, before the colour's gap count is applied.
    Bits specialPair_ = 0;
    std::array<Bits, kMaxColours> colour_{};
};

}  // namespace Zestora::Scripts::Level
