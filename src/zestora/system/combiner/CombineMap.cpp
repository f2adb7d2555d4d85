/*
 * Keeps the combination of each piece in a flat array indexed by square, with a linearly searched
 * list for pieces that have no free slot there. Reset sizes the array; until it runs with a field
 * size, every square counts as outside and every entry goes to the list. Set and Find compare the
 * stored key after SlotOf, so two pieces reporting the same square keep separate entries.
 */
#include "zestora/system/combiner/CombineMap.h"

#include <algorithm>

#include "zestora/system/combiner/Combine.h"

namespace Zestora::Scripts::System::Combiner {

void CombineMap::Reset(int cols, int rows) {
    cols_ = std::max(cols, 0);
    rows_ = std::max(rows, 0);
    slots_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), Entry{});
    extra_.clear();
    count_ = 0;
}

int CombineMap::SlotOf(const Items::Item* piece) const {
    const int col = Combine::ColOf(piece), row = Combine::RowOf(piece);
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return -1;
    // On a field 9 columns wide, column 4 of row 2 gives slot 2 * 9 + 4 = 22.
    return row * cols_ + col;
}

Combine* CombineMap::Find(const Items::Item* piece) const {
    if (!piece) return nullptr;
    const int slot = SlotOf(piece);
    if (slot >= 0 && slots_[static_cast<std::size_t>(slot)].key == piece)
        return slots_[static_cast<std::size_t>(slot)].value;
    for (const Entry& e : extra_)
        if (e.key == piece) return e.value;
    return nullptr;
}

void CombineMap::Set(const Items::Item* piece, Combine* combine) {
    if (!piece) return;
    const int slot = SlotOf(piece);
    if (slot >= 0) {
        Entry& e = slots_[static_cast<std::size_t>(slot)];
        if (e.key == piece) {
            e.value = combine;
            return;
        }
        if (!e.key) {
            e = {piece, combine};
            ++count_;
            return;
        }
    }
    // Reached when the piece stands outside the table or another piece already holds its slot.
    for (Entry& e : extra_) {
        if (e.key == piece) {
            e.value = combine;
            return;
        }
    }
    extra_.push_back({piece, combine});
    ++count_;
}

}  // namespace Zestora::Scripts::System::Combiner
