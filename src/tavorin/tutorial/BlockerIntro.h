#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "tavorin/tutorial/BlockerKinds.h"

namespace engine {
class GameObject;
class Prefs;
}  // namespace engine

namespace Tavorin::Scripts::Tutorial {

// Introduces each kind of blocker the first time a level holds it: at the start of play, one popup
// per new kind with its picture and a sentence, one after another. A kind introduced once is
// remembered in the store and never shown again.
class BlockerIntro : public engine::Component {
public:
    static inline BlockerIntro* THIS = nullptr;
    static constexpr const char* kPopup = "Popups/BlockerIntroPop";

    // No introduction at all in this process: a scripted play that only makes swaps has no hand
    // to close the popups.
    static inline bool skipped = false;

    // Shows the kinds of the level in play that were never introduced and runs `then` once the
    // last popup has closed; false (and `then` not run) when there is none to show.
    bool Show(std::function<void()> then);
    [[nodiscard]] bool Showing() const { return showing_; }
    // The kinds of the level in play not introduced yet.
    [[nodiscard]] std::vector<const BlockerKind*> NewKinds() const;
    // Marks every kind as introduced (pictures of a level's other states).
    static void MarkAllSeen(engine::Prefs& prefs);

private:
    void OpenNext();
    void Fill(engine::GameObject& popup, const BlockerKind& kind) const;

    std::vector<const BlockerKind*> queue_;
    std::function<void()> then_;
    bool showing_ = false;
    engine::InstanceSlot<BlockerIntro> slot_{THIS, this};
    static inline const engine::RunStatics::Hook statics_{"BlockerIntro", THIS, skipped};
};

}  // namespace Tavorin::Scripts::Tutorial
