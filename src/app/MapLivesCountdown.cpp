/*
 * Rearranges the finished "Lives" pill and adds a timer text to it. The pill must already hang
 * under the bar; without it a log line is written and the header stays as it was.
 */
#include "app/MapLivesCountdown.h"

#include "engine/log/Log.h"
#include "engine/render/ui/UiBuilders.h"
#include "zestora/gui/LIFESAddCounter.h"

namespace app {

void BuildLivesCountdown(engine::GameObject& bar) {
    engine::GameObject* pill = bar.Find("Lives");
    if (pill == nullptr) {
        engine::Log("MapHud: no \"Lives\" pill, the lives countdown is not shown");
        return;
    }
    if (engine::GameObject* count = pill->Find("Count")) {
        // Moves the number to the pill's left end, over the heart, which frees the body for the
        // timer.
        if (auto* rect = count->GetComponent<engine::UiRect>()) rect->Place({0, 0.5f}, {56, 44}, {4, 1});
        if (auto* text = count->GetComponent<engine::UiText>()) {
            text->fontSize = 26;
            text->outlineColor = engine::Color::Rgb(0x8c1f33);
        }
    }
    auto& timer = engine::CreateUiText(*pill, "Timer", {{0.5f, 0.5f}, {94, 44}, {28, 0}}, "", 24);
    timer.bold = true;
    timer.wrap = false;
    timer.shrinkToFit = true;
    timer.outlineColor = engine::Color::Rgb(0x1a0f3c);
    // Sits on the timer's own object, next to the text it writes.
    timer.gameObject().AddComponent<Zestora::Scripts::GUI::LIFESAddCounter>();
}

}  // namespace app
