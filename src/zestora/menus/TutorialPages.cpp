/*
 * Builds the four how-to-play pages and turns them. BuildTutorialPages creates the popup, draws
 * each page from a small table of texts and character boards, and stores handles to the pages in
 * the TutorialPages component. From then on ShowPage alone decides which page is active, and Next,
 * Back and OnEnable all go through it.
 */
#include "zestora/menus/TutorialPages.h"

#include <string>

#include "engine/render/ui/UiButton.h"
#include "engine/render/ui/UiImage.h"
#include "zestora/menus/MenuWidgets.h"

namespace Zestora::Scripts::Menus {

// Clamps the index to the existing pages: with four of them, -1 shows page 0 and 7 shows page 3.
// An empty list gives page 0, and a page whose object is gone is skipped.
void TutorialPages::ShowPage(int index) {
    const int count = static_cast<int>(pages.size());
    page = count ? (index < 0 ? 0 : (index >= count ? count - 1 : index)) : 0;
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* p = pages[static_cast<std::size_t>(i)].get()) p->SetActive(i == page);
}

void TutorialPages::Next() {
    // With four pages, Next on page 3 closes the menu, and so does Next when there are no pages.
    if (page + 1 >= static_cast<int>(pages.size())) {
        Close();
        return;
    }
    ShowPage(page + 1);
}

// Needs no check of its own: on the first page it asks for -1, which ShowPage clamps to 0.
void TutorialPages::Back() {
    ShowPage(page - 1);
}

namespace {

using engine::UiPlace;
using engine::Vector2;

struct PageText {
    const char* title;
    const char* text;
    // The drawn board, row by row: a digit is a piece of that colour, '*' a lit piece, '.' none.
    std::vector<const char*> board;
    Level::BoostType boost = Level::BoostType::None;
};

void DrawBoard(engine::GameObject& page, const PageText& content) {
    constexpr float kCell = 54;
    const float rows = static_cast<float>(content.board.size());
    for (std::size_t r = 0; r < content.board.size(); ++r) {
        const std::string row = content.board[r];
        const float cols = static_cast<float>(row.size());
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Centres the board on the page and raises it by 25. On a board of 3 rows and 4
            // columns the upper-left cell lands at (-81, 79). The row is subtracted because y
            // grows upwards while rows are read from the top.
            const Vector2 at{(static_cast<float>(c) - (cols - 1) / 2) * kCell,
                             ((rows - 1) / 2 - static_cast<float>(r)) * kCell + 25};
            auto& tile = engine::CreateUiImage(
                page, "Tile", UiPlace{{0.5f, 0.5f}, {kCell - 4, kCell - 4}, at}, MenuLook::kInset);
            tile.cornerRadius = 8;
            const char code = row[c];
            if (code == '.') continue;
            if (code == '*') tile.color = MenuLook::kGold;
            // A lit piece takes colour 0 and stands out by its gold tile. Any other character is
            // taken for a digit, so a stray letter would give a meaningless colour number.
            const int color = code == '*' ? 0 : code - '0';
            CreateTargetChip(page, "Piece", UiPlace{{0.5f, 0.5f}, {kCell - 14, kCell - 14}, at}, color);
        }
    }
    // At x 170 the tile starts at 135, clear of even a four-column board, whose tiles end at 106.
    if (content.boost != Level::BoostType::None)
        CreateBoostTile(page, "Boost", UiPlace{{0.5f, 0.5f}, {70, 70}, {170, 25}}, content.boost);
}

engine::GameObject& BuildPage(engine::GameObject& panel, int index, const PageText& content) {
    auto& page =
        engine::CreateUiObject(panel, "Page" + std::to_string(index + 1), UiPlace{{0.5f, 0.5f}, {440, 420}});
    Label(page.gameObject(), "Title", UiPlace{{0.5f, 1}, {400, 44}, {0, -48}}, content.title, 32,
          MenuLook::kGold, true);
    DrawBoard(page.gameObject(), content);
    Label(page.gameObject(), "Text", UiPlace{{0.5f, 0}, {400, 80}, {0, 40}}, content.text, 24);
    return page.gameObject();
}

}  // namespace

engine::GameObject& BuildTutorialPages(engine::GameObject& canvas) {
    PopupParts parts = CreatePopup(canvas, "Tutorials", {480, 600}, "How to play", MenuLook::kBlue);
    auto& pages = parts.root->AddComponent<TutorialPages>();
    const PageText content[] = {
        {"Swap", "Swap two neighbours to line up three or more of one kind.", {"0120", "1**2", "2*01"}},
        {"Specials",
         "Line up four or five: the match leaves a special piece that clears far more.",
         {"3012", "****", "1203"}},
        {"Boosts",
         "Tap a boost under the board, then tap the square it should hit.",
         {"012", "2*0", "120"},
         Level::BoostType::Bomb},
        {"Targets", "Clear the targets shown at the top before the moves run out.", {"*1*", "2*0", "*3*"}},
    };
    // The bound has to match the number of entries in content. The order of pushing is the order
    // in which Next turns the pages.
    for (int i = 0; i < 4; ++i) pages.pages.push_back(BuildPage(*parts.panel, i, content[i]).handle());
    auto& next = CreateMenuButton(*parts.panel, "Next", UiPlace{{0.5f, 0}, {200, 70}, {0, -20}}, "Next",
                                  MenuLook::kGreen);
    // The handle lets a late click find the component gone instead of reaching a destroyed one.
    next.onClick.Add([h = pages.handle<TutorialPages>()] {
        if (auto* p = h.get()) p->Next();
    });
    CreateCloseButton(*parts.panel).onClick.Add([h = pages.handle<TutorialPages>()] {
        if (auto* p = h.get()) p->Close();
    });
    // Left inactive so that showing the menu runs OnEnable, which hides all pages but the first.
    parts.root->SetActive(false);
    return *parts.root;
}

}  // namespace Zestora::Scripts::Menus
