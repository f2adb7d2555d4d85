#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/render/ui/UiGroup.h"
#include "engine/render/ui/UiText.h"
#include "zestora/core/IMapNotices.h"

namespace engine {
class Engine;
}

namespace app {

// The map's answers to a level that cannot be started: a short note with a padlock that a locked
// level is locked (it fades by itself or on a tap), and a popup naming a level whose file cannot
// be loaded and why, which leaves the player on the map.
class MapNotices : public engine::Component, public Zestora::Scripts::Core::IMapNotices {
public:
    static constexpr const char* kErrorPopup = "Popups/LevelErrorPop";
    // Seconds the locked note stays before it fades, and its fade.
    static constexpr float kNoteSeconds = 2.4f;
    static constexpr float kFadeSeconds = 0.35f;

    engine::Handle<engine::GameObject> note;
    engine::Handle<engine::UiText> noteTitle, noteHint;

    void LevelLocked(int level) override;
    void LevelNotLoaded(int level) override;
    void Update() override;
    // Lets the note fade now.
    void DismissNote();

    // The note, hidden, on the map's HUD canvas, and the component that shows it.
    static MapNotices& Build(engine::GameObject& canvas);
    static void RegisterTemplates(engine::Engine& engine);

private:
    float shownFor_ = 0;
    engine::InstanceSlot<Zestora::Scripts::Core::IMapNotices> slot_{
        Zestora::Scripts::Core::IMapNotices::instance, this};
};

}  // namespace app
