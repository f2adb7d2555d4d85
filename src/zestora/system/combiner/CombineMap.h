#pragma once
#include <vector>

namespace Zestora::Scripts::Items {
class Item;
}

namespace Zestora::Scripts::System::Combiner {

class Combine;

// Piece -> its current combination. A scan touches every piece of the field twice, so pieces on
// the field are kept in a flat table by square index; anything else goes to a short list.
class CombineMap {
public:
    // Empties the map and sizes the flat table for a field of `cols` x `rows` squares.
    void Reset(int cols = 0, int rows = 0);
    [[nodiscard]] Combine* Find(const Items::Item* piece) const;
    // Records or overwrites the entry of `piece`.
    void Set(const Items::Item* piece, Combine* combine);
    [[nodiscard]] bool Empty() const { return count_ == 0; }
    // Fast paths for a piece known to stand on square `slot` (row * cols + col) of the field.
    [[nodiscard]] Combine* FindAt(int slot, const Items::Item* piece) const {
        const Entry& e = slots_[static_cast<std::size_t>(slot)];
        return e.key == piece ? e.value : Find(piece);
    }
    void SetAt(int slot, const Items::Item* piece, Combine* combine) {
        Entry& e = slots_[static_cast<std::size_t>(slot)];
        if (e.key == piece) {
            e.value = combine;
        } else if (!e.key) {
            e = {piece, combine};
            ++count_;
        } else {
            Set(piece, combine);
        }
    }

private:
    struct Entry {
        const Items::Item* key = nullptr;
        Combine* value = nullptr;
    };
    [[nodiscard]] int SlotOf(const Items::Item* piece) const;

    std::vector<Entry> slots_;
    std::vector<Entry> extra_;
    int cols_ = 0;
    int rows_ = 0;
    int count_ = 0;
};

}  // namespace Zestora::Scripts::System::Combiner
