#pragma once
#include <memory>
#include <vector>

#include "zestora/items/ItemsTypes.h"
#include "zestora/system/combiner/BonusItemCombiner.h"
#include "zestora/system/combiner/Combine.h"
#include "zestora/system/combiner/CombineMap.h"

namespace engine {
class Assets;
class Random;
}  // namespace engine

namespace Zestora::Scripts::Level {
class FieldBoard;
}

namespace Zestora::Scripts::System::Combiner {

// Finds the matches of a field: straight runs of three or more in a whole-field scan, crossing
// runs merged into one combination, and the special kind each combination creates.
class CombineManager {
public:
    // `random` draws the piece that receives a special kind (the game-logic stream).
    CombineManager(engine::Assets& assets, engine::Random& random);
    CombineManager(std::unique_ptr<BonusItemCombiner> combiner, engine::Random& random);
    CombineManager(const CombineManager&) = delete;
    CombineManager& operator=(const CombineManager&) = delete;

    // The combinations now on the field.
    [[nodiscard]] std::vector<Combine> GetCombines(
        const Level::FieldBoard& field, Items::ItemsTypes prioritiseItem = Items::ItemsTypes::NONE);
    // The pieces of every combination that has pieces; `setNextItemType` also hands each
    // combination's special kind to one of its pieces.
    [[nodiscard]] std::vector<std::vector<Items::Item*>> GetCombinedItems(const Level::FieldBoard& field,
                                                                          bool setNextItemType);
    // Merges crossing runs and filters the rest. The combinations returned live in this manager
    // until its next scan.
    [[nodiscard]] std::vector<Combine*> CheckCombines(CombineMap& dic,
                                                      const std::vector<Combine*>& foundCombines);
    // The combinations through the square of `piece` (the region of its colour around it).
    [[nodiscard]] std::vector<Combine> GetMatchesAround(Items::Item& piece);

    std::vector<Combine*> match3Combines;
    std::vector<Combine*> tempCombinesPredict;
    CombineMap dic;
    CombineMap dicPredict;
    Items::ItemsTypes prioritiseItem = Items::ItemsTypes::NONE;
    int maxCols = 0;
    int maxRows = 0;
    bool vChecking = false;
    std::unique_ptr<BonusItemCombiner> bonusItemCombiner;

    // Continuation test of a run: both pieces combinable, same colour, neither a colour bomb
    // nor an ingredient.
    [[nodiscard]] static bool CheckColor(const Items::Item* a, const Items::Item* b);

private:
    // What the scan needs of one square, read once per scan so both passes stay in one array.
    struct ScanCell {
        Items::Item* piece = nullptr;
        int color = 0;
        // Neither falling nor destroying.
        bool scanned = false;
        // Combinable and neither a colour bomb nor an ingredient.
        bool joins = false;
        // No wall between this square and the one to its left / above it.
        bool openLeft = false;
        bool openUp = false;
    };

    // The flying piece follows the level of the field, or of the controller.
    void UseLevelOf(const Level::FieldBoard* field);
    void ReadField(const Level::FieldBoard& field);
    void ScanPass();
    // The combination the piece continues, or null when it starts one of its own.
    [[nodiscard]] Combine* FindCombine(const ScanCell& cell, int index);
    void AddItemToCombine(Combine& combine, Items::Item& piece, int col, int row, int index);
    [[nodiscard]] Combine* MergeCombines(const Combine& c, const Combine& d);
    void FilterLines(Combine& combine) const;
    [[nodiscard]] Combine* NewCombine();

    engine::Random& random_;
    // Combinations are reused from scan to scan, so a scan allocates nothing once warm; they sit
    // in fixed chunks, so a pointer to one stays valid while more are made.
    static constexpr std::size_t kPoolChunk = 256;
    std::vector<std::unique_ptr<Combine[]>> pool_;
    std::size_t poolUsed_ = 0;
    std::vector<ItemTemplate> found_;
    std::vector<ScanCell> scan_;
};

}  // namespace Zestora::Scripts::System::Combiner
