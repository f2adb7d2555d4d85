#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"

namespace Zestora::Scripts::Menus {

// The how-to-play pages: swaps, special pieces, boosts and targets, each with a small drawn board.
// Every showing starts at the first page; "Next" turns, the last page's "Next" and the cross close.
class TutorialPages : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> pages;
    int page = 0;

    void OnEnable() override { ShowPage(0); }
    void ShowPage(int index);
    void Next();
    void Back();
    void Close() { gameObject().SetActive(false); }
};

// The pages' menu under `canvas`, inactive.
engine::GameObject& BuildTutorialPages(engine::GameObject& canvas);

}  // namespace Zestora::Scripts::Menus
