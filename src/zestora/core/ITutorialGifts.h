#pragma once
#include "engine/core/RunStatics.h"

namespace Zestora::Scripts::Core {

// The boost tutorial's gifts and overlay as the map step and the menu registry ask for them. The
// tutorial manager of the game layer publishes itself in `instance` while it lives.
class ITutorialGifts {
public:
    static inline ITutorialGifts* instance = nullptr;
    virtual ~ITutorialGifts() = default;

    [[nodiscard]] virtual int CrusherLevel() const = 0;
    [[nodiscard]] virtual int BombLevel() const = 0;
    [[nodiscard]] virtual bool CrusherHadGet() = 0;
    [[nodiscard]] virtual bool ExploadHadGet() = 0;
    virtual void SendCrusher() = 0;
    virtual void SendExpload() = 0;
    // The tutorial's overlay is showing.
    [[nodiscard]] virtual bool OverlayActive() const = 0;

private:
    static inline const engine::RunStatics::Hook statics_{"ITutorialGifts", instance};
};

// The tutorial gift popup: shows the gift of a tutorial level.
class ITurorialGiftPanelPop {
public:
    virtual ~ITurorialGiftPanelPop() = default;
    virtual void initPanel(int level) = 0;
};

}  // namespace Zestora::Scripts::Core
