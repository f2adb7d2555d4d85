/*
 * Reads the level's limit every frame and writes its caption, number and warning colour into the
 * linked texts, leaving them unchanged while there is no level controller.
 */
#include "zestora/view/MovesLabel.h"

#include <string>

#include "engine/render/ui/UiText.h"
#include "zestora/core/LevelManager.h"

namespace Zestora::Scripts::View {

std::string MovesLabel::Format(int limit, bool timed) {
    // Negative limits show as 0.
    if (limit < 0) limit = 0;
    if (!timed) return std::to_string(limit);
    const int seconds = limit % 60;
    // Seconds are padded to two digits, minutes are not: 125 gives "2:05".
    return std::to_string(limit / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

void MovesLabel::Update() {
    const auto* controller = Core::LevelManager::THIS;
    if (!controller) return;
    const bool timed = controller->levelData.limitType == Level::LIMIT::TIME;
    const int limit = controller->levelData.Limit();
    if (engine::UiText* c = caption.get()) c->text = timed ? "Time" : "Moves";
    if (engine::UiText* v = value.get()) {
        v->text = Format(limit, timed);
        // With warnAt at 5, the warning starts at 5 moves or 30 seconds.
        const bool low = timed ? limit <= warnAt * 6 : limit <= warnAt;
        v->color = low ? engine::Color::Rgb(0xff6b7a) : engine::Color::White();
    }
}

}  // namespace Zestora::Scripts::View
