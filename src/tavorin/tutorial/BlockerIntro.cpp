/*
 * Runs the chain of introduction popups before play goes on. Show fills the queue, OpenNext takes
 * its front, marks that kind as seen and opens the popup, and closing the popup calls OpenNext
 * again. The empty queue ends the chain and runs the caller's continuation.
 */
#include "tavorin/tutorial/BlockerIntro.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "tavorin/popups/pops/BlockerIntroPop.h"
#include "zestora/core/LevelManager.h"
#include "zestora/system/IPopupScreen.h"

namespace Tavorin::Scripts::Tutorial {
namespace {

using Zestora::Scripts::Core::LevelManager;
using Zestora::Scripts::System::IPopupScreen;

// The count a time bomb of the level starts from, for its picture.
[[nodiscard]] int BombTimer(const Zestora::Scripts::Level::LevelData& level) {
    // The first count above 0 wins: fields with 0, 12 and 7 give 12. With none, the picture gets
    // 9.
    for (const auto& field : level.fields)
        if (field.bombTimer > 0) return field.bombTimer;
    return 9;
}

}  // namespace

std::vector<const BlockerKind*> BlockerIntro::NewKinds() const {
    const LevelManager* lm = LevelManager::THIS;
    if (!lm) return {};
    std::vector<const BlockerKind*> kinds = BlockerKinds::In(lm->levelData);
    std::erase_if(kinds, [this](const BlockerKind* kind) {
        return engine().prefs().GetInt(BlockerKinds::SeenKey(*kind), 0) != 0;
    });
    return kinds;
}

bool BlockerIntro::Show(std::function<void()> then) {
    // Each refusal comes before then_ and showing_ are set, so after false the caller has to carry
    // on by itself.
    if (skipped || showing_ || !IPopupScreen::instance || !engine().HasTemplate(kPopup)) return false;
    queue_ = NewKinds();
    if (queue_.empty()) return false;
    then_ = std::move(then);
    showing_ = true;
    OpenNext();
    return true;
}

void BlockerIntro::OpenNext() {
    IPopupScreen* screen = IPopupScreen::instance;
    if (queue_.empty() || !screen) {
        // Cleared before the continuation runs, so that it may call Show again. A popup screen
        // that has gone also ends the chain here; the kinds still queued stay unmarked and can be
        // introduced another time.
        showing_ = false;
        queue_.clear();
        if (auto then = std::move(then_)) then();
        return;
    }
    // Refers to the row in the static table, not to the queue's entry, so it outlives the erase
    // below and the callback may capture it by reference.
    const BlockerKind& kind = *queue_.front();
    queue_.erase(queue_.begin());
    engine::Log(std::string("BlockerIntro: ") + kind.name);
    // Remembered as soon as it is shown: a player who leaves now has met it.
    engine().prefs().SetInt(BlockerKinds::SeenKey(kind), 1);
    engine().prefs().Save();
    // Both callbacks hold a handle and resolve it when called, because this component may be
    // destroyed while the popup is open. The chain then stops without running the continuation.
    screen->OpenPopupByPath(kPopup, [self = handle<BlockerIntro>(), &kind](engine::GameObject& popup) {
        BlockerIntro* intro = self.get();
        if (!intro) return;
        intro->Fill(popup, kind);
        if (IPopupScreen* s = IPopupScreen::instance)
            s->AddOnClose(popup, [self] {
                if (BlockerIntro* i = self.get()) i->OpenNext();
            });
    });
}

void BlockerIntro::Fill(engine::GameObject& popup, const BlockerKind& kind) const {
    auto* pop = popup.GetComponent<Popups::BlockerIntroPop>();
    const LevelManager* lm = LevelManager::THIS;
    if (pop) pop->Show(kind, lm ? BombTimer(lm->levelData) : 9);
}

void BlockerIntro::MarkAllSeen(engine::Prefs& prefs) {
    // Only sets the keys; unlike OpenNext, it leaves Save to the caller.
    for (const BlockerKind& kind : BlockerKinds::All()) prefs.SetInt(BlockerKinds::SeenKey(kind), 1);
}

}  // namespace Tavorin::Scripts::Tutorial
