/*
 * Shows rewards one after another as bubbles that rise and fade. Show creates a bubble through
 * Create, which starts its tweens, then waits animTime, the tweens' own length, and destroys it
 * before the next. `done` runs after the last bubble, and also when the list is empty.
 */
#include "tavorin/rewards/RewardBubbles.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiGroup.h"
#include "engine/render/ui/UiText.h"
#include "engine/task/Waits.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "zestora/system/SoundBase.h"

namespace {

using engine::GameObject;

// The target is relative, so a part at height 40 ends at 40 + kRise. The lambdas hold a raw
// pointer to the transform, so the tween must not outlive the part it is linked to.
void Rise(engine::Engine& engine, GameObject& part) {
    engine.tweens()
        .To([t = &part.transform()] { return t->localPosition(); },
            [t = &part.transform()](engine::Vector3 p) { t->localPosition(p); }, {0, RewardBubbles::kRise, 0},
            RewardBubbles::animTime)
        .SetRelative()
        .SetLink(part);
}

}  // namespace

GameObject* RewardBubbles::Create(engine::Engine& engine, const RewardDTO& reward,
                                  const std::string& bubbleTemplate, GameObject& parent) {
    GameObject* bubble = engine.Instantiate(bubbleTemplate, &parent.transform());
    if (!bubble) return nullptr;
    if (GameObject* icon = bubble->Find("BubbleIcon")) {
        if (auto* picture = icon->GetComponent<RewardIconPicture>()) picture->Set(reward.rewardSprite);
        auto* group = icon->GetComponent<engine::UiGroup>();
        // The icon's fade works on a group's alpha, so one is added when the template has none.
        if (!group) group = &icon->AddComponent<engine::UiGroup>();
        Rise(engine, *icon);
        engine.tweens()
            .To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, kFadeTo, animTime)
            .SetEase(engine::Ease::InOutSine)
            .SetLink(*icon);
    }
    if (GameObject* info = bubble->Find("BubbleIconInfoText")) {
        if (auto* text = info->GetComponent<engine::UiText>()) {
            text->text = "X " + std::to_string(reward.count);
            engine.tweens()
                .To([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, kFadeTo,
                    animTime)
                .SetLink(*info);
        }
        Rise(engine, *info);
    }
    return bubble;
}

// The list, strings and handle are copies that survive the waits; `engine` is a reference and must
// outlive the task.
engine::Task RewardBubbles::Show(engine::Engine& engine, std::vector<RewardDTO> list,
                                 std::string bubbleTemplate, engine::Handle<GameObject> parent,
                                 std::string sound, std::function<void()> done) {
    Zestora::Scripts::System::SoundBase::PlayClick(engine);
    for (const RewardDTO& reward : list) {
        // Looked up again for each reward because the parent may vanish during a wait. Without it
        // the sound and the delay still happen, and `done` is still reached.
        GameObject* holder = parent.get();
        GameObject* bubble = holder ? Create(engine, reward, bubbleTemplate, *holder) : nullptr;
        if (!bubble) engine::Log("RewardBubbles: no bubble for " + reward.rewardName.value_or("lives"));
        if (!sound.empty()) Zestora::Scripts::System::SoundBase::Play(engine, sound);
        // A handle replaces the raw pointer across the wait, as the bubble may be destroyed with
        // its parent meanwhile.
        const engine::Handle<GameObject> shown = bubble ? bubble->handle() : engine::Handle<GameObject>{};
        co_await engine::Seconds(animTime);
        if (GameObject* b = shown.get()) b->Destroy();
    }
    if (done) done();
}
