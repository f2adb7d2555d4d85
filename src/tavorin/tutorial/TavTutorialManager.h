#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ui/UiText.h"
#include "tavorin/common/TavorinPrefKeys.h"
#include "tavorin/tutorial/TavHandTutorial.h"
#include "zestora/core/IBoostTutorial.h"
#include "zestora/core/ITutorialGifts.h"
#include "zestora/level/BoostType.h"

namespace Zestora::Scripts::Items {
class Item;
}
namespace Zestora::Scripts::Level {
class Square;
class BoostIcon;
}  // namespace Zestora::Scripts::Level

namespace Tavorin::Scripts::Tutorial {

// The one-time lessons of two boosts: level 11 teaches the Crusher (the Bomb boost), level 12 the
// Bomb (the ExplodeArea boost). A dark overlay, a hand and a caption point at the boost's button;
// its tap moves the hand to square (3, 4), lifted above the overlay; the first board tap ends it.
class TavTutorialManager : public engine::Component,
                           public Zestora::Scripts::Core::IBoostTutorial,
                           public Zestora::Scripts::Core::ITutorialGifts {
public:
    static inline TavTutorialManager* THIS = nullptr;
    static constexpr int CrusherLevel_ = 11;
    static constexpr int BombLevel_ = 12;
    static constexpr const char* kOpenedKey = PrefKeys::TutorialOpenedPrefix;
    static constexpr const char* kCrushGetKey = PrefKeys::TutorialCrushGet;
    static constexpr const char* kExploadGetKey = PrefKeys::TutorialExploadGet;
    // The lesson's square on the board.
    static constexpr int kSquareCol = 3, kSquareRow = 4;

    static inline std::vector<engine::Handle<Zestora::Scripts::Items::Item>> items;
    static inline std::vector<engine::Handle<Zestora::Scripts::Level::Square>> Squares;

    engine::Handle<engine::GameObject> tutorial, Hand;
    engine::Handle<engine::UiText> text;
    engine::Handle<engine::GameObject> newBomb, oldBomb, newExpload, oldExpload;
    engine::Handle<TavHandTutorial> handTutorial;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // IBoostTutorial
    void Check() override;
    void BoostClick() override;
    void HideTavTutorial() override;
    void DisableTutorial();
    bool historyOpenedLevel(int Num);

    void ChangeLayerNum(int num);
    void ChangeSquareLayerNum(int num);

    // ITutorialGifts
    [[nodiscard]] int CrusherLevel() const override { return CrusherLevel_; }
    [[nodiscard]] int BombLevel() const override { return BombLevel_; }
    [[nodiscard]] bool CrusherHadGet() override;
    [[nodiscard]] bool ExploadHadGet() override;
    void SendCrusher() override;
    void SendExpload() override;
    [[nodiscard]] bool OverlayActive() const override;

    // Forgets the pieces and squares a lesson picked out (on creation and on destruction).
    static void ClearHighlighted();

private:
    // Where the hand points: the highlighted button or the lesson's square.
    enum class Target { None, Icon, Square };

    [[nodiscard]] int LevelNum() const;
    // Play starts, and a lesson level shows its lesson.
    void CheckLessons();
    void ShowLesson(engine::GameObject* icon, engine::GameObject* normal, const char* caption);
    void RestoreIcon(engine::GameObject* highlighted, engine::GameObject* normal, bool unlock);
    void Lift(engine::Renderer& renderer, int num);
    void PlaceHand();
    void GiveTwo(const char* key, Zestora::Scripts::Level::BoostType type);

    struct Saved {
        engine::Handle<engine::Renderer> renderer;
        int layer = 0, order = 0;
    };
    // Each lifted renderer's own layer and order, put back when it is lowered.
    std::vector<Saved> saved_;
    Target target_ = Target::None;
    engine::Handle<engine::GameObject> targetIcon_;
    engine::InstanceSlot<TavTutorialManager> slot_{THIS, this};
    engine::InstanceSlot<Zestora::Scripts::Core::IBoostTutorial> tutorialSlot_{
        Zestora::Scripts::Core::IBoostTutorial::instance, this};
    engine::InstanceSlot<Zestora::Scripts::Core::ITutorialGifts> giftsSlot_{
        Zestora::Scripts::Core::ITutorialGifts::instance, this};

    static inline const engine::RunStatics::Hook statics_{"TavTutorialManager", THIS, items, Squares};
};

}  // namespace Tavorin::Scripts::Tutorial
