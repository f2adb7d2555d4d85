#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/render/ui/UiImage.h"
#include "engine/tween/TweenHandle.h"

class StarChestLine;

// A chest picture that opens: it squashes, bounces back, shows its open picture with a pulsing
// light behind it and pops one reward line in.
class StarChestWindowController : public engine::Component {
public:
    // The chest's rect (it carries a RewardIconPicture); without it the animation is skipped.
    engine::Handle<engine::GameObject> chest;
    // Picture names of the open and the closed chest.
    std::string openedChest, closedChest;
    std::vector<engine::Handle<StarChestLine>> chestLines;
    int rIndex = 0;
    engine::Handle<engine::UiImage> chestLight;
    engine::Handle<engine::GameObject> button;
    std::function<void()> OpenChestEvent;
    // The chest also drops a little while it bounces.
    bool move = false;

    // Plays the opening, then runs `completeCallBack`.
    void Open(std::function<void()> completeCallBack);
    void Open_Click();
    // Pops the chest in from nothing after `delay` seconds.
    void ScaleOut(std::function<void()> completeCallBack, float delay);

    [[nodiscard]] bool lightPulsing() const { return lightTween_.IsActive(); }

private:
    using Step = std::function<void(std::function<void()>)>;
    static void RunSteps(std::shared_ptr<std::vector<Step>> steps, std::size_t from);
    void Squash(std::function<void()> next);
    void Bounce(std::function<void()> next);
    void ShowOpen(std::function<void()> next);
    void ShowLine(std::function<void()> next);

    engine::TweenHandle lightTween_;
};
