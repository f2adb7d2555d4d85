/*
 * Packs a field into bit masks, one bit per square, and finds the squares where a swap could bring
 * a match by combining whole masks instead of visiting squares. Bits run down the columns, so a
 * step of one row shifts by 1 and a step of one column by rows_. Build fills the masks in a set
 * order: squares and pieces, open sides, walls, special pairs. Candidates only reads them, so it
 * needs a Build that returned true.
 */
#include "zestora/level/MoveBoard.h"

#include "engine/core/Math.h"
#include "zestora/items/Item.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/Square.h"

namespace Zestora::Scripts::Level {

using Items::ItemsTypes;

namespace {

// World sides as the squares store walls: x to the right, y up (towards row - 1).
constexpr engine::Vector2 kUp{0, 1};
constexpr engine::Vector2 kDown{0, -1};
constexpr engine::Vector2 kLeft{-1, 0};
constexpr engine::Vector2 kRight{1, 0};

}  // namespace

// Pieces in motion or being destroyed are left out, as they are not settled on their square.
bool MoveBoard::CountsForColour(const Items::Item& piece) {
    return piece.Combinable && !piece.falling && !piece.destroying &&
           piece.currentType != ItemsTypes::MULTICOLOR && piece.currentType != ItemsTypes::INGREDIENT;
}

bool MoveBoard::Build(const FieldBoard& field, int colours, bool tutorialOnly, bool blocksMatch) {
    rows_ = field.maxRows();
    cols_ = field.maxCols();
    // rows_ is also a shift distance, so a single column of kMaxCells rows is refused although its
    // cells would fit. On false the masks were not rebuilt and must not be used.
    if (rows_ <= 0 || cols_ <= 0 || rows_ * cols_ > kMaxCells || rows_ >= kMaxCells || colours > kMaxColours)
        return false;
    // With 0 colours, Candidates returns an empty mask for any colour.
    colours_ = colours < 0 ? 0 : colours;
    blocksMatch_ = blocksMatch;
    ReadCells(field, colours_, tutorialOnly);
    OpenSides();
    CloseWalls(field);
    PairSpecials();
    return true;
}

void MoveBoard::ReadCells(const FieldBoard& field, int colours, bool tutorialOnly) {
    // The loop only adds bits, so leftovers of an earlier field must be cleared first.
    exists_ = base_ = enter_ = leave_ = inner_ = pairable_ = pairPartner_ = pairPartnerMoves_ = 0;
    colour_.fill(0);
    const auto& squares = field.squaresArray;
    for (int c = 0; c < cols_; ++c) {
        for (int r = 0; r < rows_; ++r) {
            // Squares are stored by rows but bits by columns. With 9 rows and 9 columns, column 2,
            // row 3 is square 29 and bit 21.
            const auto index = static_cast<std::size_t>(r * cols_ + c);
            const Square* s = index < squares.size() ? squares[index] : nullptr;
            if (!s) continue;
            const Bits bit = Bits{1} << (c * rows_ + r);
            exists_ |= bit;
            if (c > 0 && c < cols_ - 1 && r > 0 && r < rows_ - 1) inner_ |= bit;
            const bool leaves = s->CanGoOut();
            if (leaves) leave_ |= bit;
            if (s->CanGoInto()) enter_ |= bit;
            const Items::Item* p = s->item;
            if (!p) continue;
            if (leaves) base_ |= bit;
            // With tutorialOnly, the other pieces drop out of the colour masks but stay in base_,
            // so they can still be swapped away.
            if (CountsForColour(*p) && (!tutorialOnly || p->tutorialUsableItem) && p->color >= 0 &&
                p->color < colours)
                colour_[static_cast<std::size_t>(p->color)] |= bit;
            // Being a partner, being a partner that may move and being the piece on the search
            // square are three separate conditions; a time bomb can be a partner but not the
            // searched piece.
            if (p->currentType != ItemsTypes::NONE && p->CombinableWithBonus) {
                pairPartner_ |= bit;
                if (p->Combinable && leaves) pairPartnerMoves_ |= bit;
                if (p->currentType != ItemsTypes::TimeBomb && p->Combinable) pairable_ |= bit;
            }
        }
    }
    // In a swap the square both gives up its piece and takes another.
    pairable_ &= enter_ & leave_;
}

void MoveBoard::OpenSides() {
    Bits top = 0;  // row 0 of every column
    for (int c = 0; c < cols_; ++c) top |= Bits{1} << (c * rows_);
    const Bits bottom = top << (rows_ - 1);
    Bits firstColumn = 0;
    for (int r = 0; r < rows_; ++r) firstColumn |= Bits{1} << r;
    const Bits lastColumn = firstColumn << ((cols_ - 1) * rows_);
    // The shift moves each square's bit onto its neighbour. It also carries the last row of a
    // column into row 0 of the next: with 9 rows, bit 8 goes to bit 9. Masking out the edge row
    // removes such false neighbours.
    openUp_ = exists_ & (exists_ << 1) & ~top;
    openDown_ = exists_ & (exists_ >> 1) & ~bottom;
    openLeft_ = exists_ & (exists_ << rows_) & ~firstColumn;
    openRight_ = exists_ & (exists_ >> rows_) & ~lastColumn;
}

// Only clears bits, so it has to follow OpenSides.
void MoveBoard::CloseWalls(const FieldBoard& field) {
    for (const Square* s : field.squaresArray) {
        if (!s || s->directionRestriction.empty() || s->row >= rows_ || s->col >= cols_) continue;
        const int i = s->col * rows_ + s->row;
        const Bits bit = Bits{1} << i;
        // A wall closes the side for both squares that share it.
        if (s->IsDirectionRestricted(kUp)) openUp_ &= ~bit, openDown_ &= ~(bit >> 1);
        // In the last row, bit << 1 lands on row 0 of the next column, whose upper side OpenSides
        // has already closed, so no extra test for the edge is needed.
        if (s->IsDirectionRestricted(kDown)) openDown_ &= ~bit, openUp_ &= ~(bit << 1);
        if (s->IsDirectionRestricted(kLeft)) openLeft_ &= ~bit, openRight_ &= ~(bit >> rows_);
        if (s->IsDirectionRestricted(kRight)) openRight_ &= ~bit, openLeft_ &= ~(bit << rows_);
    }
}

void MoveBoard::PairSpecials() {
    // The first neighbour (below, above, left, right) holding a pairable special piece is taken;
    // the pair is found when that piece may move.
    const Bits below = Down(pairPartner_), above = Up(pairPartner_);
    const Bits left = Left(pairPartner_), right = Right(pairPartner_);
    // The ~ terms make the order strict: a partner below that may not move still hides a movable
    // one on the right.
    const Bits taken = (below & Down(pairPartnerMoves_)) | (~below & above & Up(pairPartnerMoves_)) |
                       (~below & ~above & left & Left(pairPartnerMoves_)) |
                       (~below & ~above & ~left & right & Right(pairPartnerMoves_));
    specialPair_ = pairable_ & taken;
}

// Each bit of the result is a square S that a neighbour would be swapped into, not the piece that
// moves. `ok` holds all pieces of the colour, `moves` those that may leave their square.
MoveBoard::Bits MoveBoard::Candidates(int colour) const {
    if (colour < 0 || colour >= colours_) return 0;
    const Bits ok = colour_[static_cast<std::size_t>(colour)];
    const Bits moves = ok & leave_;
    const Bits below = Down(ok), above = Up(ok), left = Left(ok), right = Right(ok);

    // Line moves: a mover next to the search square and two pieces in a row beyond it.
    const Bits leftPair = Left(ok & Left(ok)), rightPair = Right(ok & Right(ok));
    const Bits upPair = Up(ok & Up(ok)), downPair = Down(ok & Down(ok));
    const Bits fromBelow = Down(moves), fromAbove = Up(moves), fromLeft = Left(moves),
               fromRight = Right(moves);
    // Example: S at column 2, row 5, matching pieces at columns 3 and 4 of that row, and a mover
    // at column 2, row 4. fromAbove and rightPair are both set, so S is found.
    const Bits lines = enter_ & (((fromBelow | fromAbove) & (leftPair | rightPair)) |
                                 ((fromRight | fromLeft) & (upPair | downPair)) | (fromLeft & rightPair) |
                                 (fromRight & leftPair) | (fromAbove & downPair) | (fromBelow & upPair));

    // Block moves: three pieces of a 2 × 2 block and a mover whose square can take S's piece.
    const Bits upLeft = Up(Left(ok)), upRight = Up(Right(ok)), downLeft = Down(Left(ok)),
               downRight = Down(Right(ok));
    const Bits movers = moves & enter_;
    const Bits mBelow = Down(movers), mAbove = Up(movers), mLeft = Left(movers), mRight = Right(movers);
    // In the first term S is the lower right corner of the block, so the mover can only come from
    // below or from the right, the two sides the block leaves free. The other terms turn this
    // round.
    const Bits blocks =
        (blocksMatch_ ? inner_ : Bits{0}) &
        ((upLeft & above & left & (mBelow | mRight)) | (above & upRight & right & (mBelow | mLeft)) |
         (right & below & downRight & (mLeft | mAbove)) | (left & downLeft & below & (mAbove | mRight)));

    // Gap move: three of the four sides match; the single one on the other axis moves in.
    const Bits atLeastThree = (below & above & (left | right)) | (left & right & (below | above));
    const Bits exactlyThree = atLeastThree & ~(below & above & left & right);
    // With above, below and left matching, the left piece moves in and completes the column. If
    // all four sides match, this rule does not apply.
    const Bits gap = enter_ & exactlyThree &
                     ((below & above & ((left & Left(leave_)) | (right & Right(leave_)))) |
                      (left & right & ((below & Down(leave_)) | (above & Up(leave_)))));

    // The special pair is tried only when the gap count collected at most two pieces.
    const Bits special = specialPair_ & ~atLeastThree;
    // Whatever the rule, S must hold a piece that may leave, since a swap needs two pieces.
    return base_ & (lines | blocks | gap | special);
}

}  // namespace Zestora::Scripts::Level
