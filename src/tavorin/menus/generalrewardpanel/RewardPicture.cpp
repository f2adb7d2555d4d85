/*
 * Draws a reward as an icon with an optional amount, and makes copies of it at another size.
 * CopyOf builds a fresh object, carries over the two describing fields and calls Draw, so the
 * children are built anew for the new rect instead of being scaled.
 */
#include "tavorin/menus/generalrewardpanel/RewardPicture.h"

#include <algorithm>

#include "engine/render/ui/UiBuilders.h"
#include "tavorin/rewards/RewardIconPicture.h"
#include "zestora/menus/MenuWidgets.h"

namespace Tavorin::Scripts::Menus::GeneralRewardPanel {

void RewardPicture::Draw() {
    const engine::UiRect* rect = gameObject().GetComponent<engine::UiRect>();
    const engine::Vector2 size = rect ? rect->size : engine::Vector2{100, 100};
    // The shorter side decides, so the icon stays square inside a long rect: 200 by 100 gives an
    // icon of 72. Draw adds children without removing old ones, so a second call would stack
    // another icon on the first.
    const float icon = 0.72f * std::min(size.x, size.y);
    const engine::UiPlace iconPlace{{0.5f, 1}, {icon, icon}, {0, 0}};
    if (sprite == kGems) {
        Zestora::Scripts::Menus::CreateGemIcon(gameObject(), "Icon", iconPlace);
    } else {
        engine::GameObject& holder = engine::CreateUiObject(gameObject(), "Icon", iconPlace).gameObject();
        holder.AddComponent<RewardIconPicture>().Set(sprite);
    }
    // An empty amount leaves the icon alone, with no text object made.
    if (amount.empty()) return;
    auto& text = engine::CreateUiText(gameObject(), "Amount", {{0.5f, 0}, {size.x * 1.2f, size.y * 0.34f}},
                                      amount, size.y * 0.3f);
    text.bold = true;
    text.shrinkToFit = true;
    text.color = engine::Color::Rgb(0xffffff);
    text.outlineColor = engine::Color::Rgb(0x3a1a00);
}

engine::GameObject& RewardPicture::CopyOf(const engine::GameObject& source, engine::GameObject& parent) {
    // The copy is drawn to the holder's size, so a small sector picture shows large in a panel.
    const engine::UiRect* holder = parent.GetComponent<engine::UiRect>();
    const engine::UiRect* from = source.GetComponent<engine::UiRect>();
    // The holder's rect comes first, then the source's, then 100 by 100. An 80 by 80 picture
    // copied into a 300 by 300 holder gets an icon of 216 instead of 57.6.
    const engine::Vector2 size = holder ? holder->size : from ? from->size : engine::Vector2{100, 100};
    engine::UiRect& rect = engine::CreateUiObject(parent, source.name(), {{0.5f, 0.5f}, size});
    engine::GameObject& copy = rect.gameObject();
    copy.transform().localPosition({0, 0, 0});
    copy.transform().localScale({1, 1, 1});
    copy.transform().localRotation(0);
    if (const auto* picture = source.GetComponent<RewardPicture>()) {
        auto& drawn = copy.AddComponent<RewardPicture>();
        drawn.sprite = picture->sprite;
        drawn.amount = picture->amount;
        // Draw reads the fields and the rect as they are at this moment, so it has to come last.
        drawn.Draw();
    }
    return copy;
}

}  // namespace Tavorin::Scripts::Menus::GeneralRewardPanel
