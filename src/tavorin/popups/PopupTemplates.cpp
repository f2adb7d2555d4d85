/*
 * Builds popups from code plus an optional JSON asset found at the popup's path. Registration only
 * stores a builder; when the template is built, that builder reads the look, creates the root,
 * card, ribbon and texts, and then hands root and card to the popup's own fill function. The root
 * is switched on last, which lets the components start with everything in place.
 */
#include "tavorin/popups/PopupTemplates.h"

#include "engine/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/ui/UiBuilders.h"
#include "engine/render/ui/UiGroup.h"
#include "tavorin/popups/PopupAnimation.h"

namespace Tavorin::Scripts::Popups {
namespace {

// Each dimension is read on its own: an asset with only a width of 500 gives 500 by the default
// 380, and a value that is not a number leaves the default.
void ReadSize(const nlohmann::json& json, engine::Vector2& size) {
    if (json.contains("width") && json["width"].is_number()) size.x = json["width"].get<float>();
    if (json.contains("height") && json["height"].is_number()) size.y = json["height"].get<float>();
}

void ReadText(const nlohmann::json& json, const char* key, std::string& out) {
    if (json.contains(key) && json[key].is_string()) out = json[key].get<std::string>();
}

}  // namespace

PopupLook LoadPopupLook(engine::Engine& engine, const std::string& popupPath) {
    PopupLook look;
    const auto slash = popupPath.rfind('/');
    // The last part of the path is the fallback title: "Popups/ShengDanPanelPop" gives
    // "ShengDanPanelPop", and a path without a slash is used whole.
    look.title = slash == std::string::npos ? popupPath : popupPath.substr(slash + 1);
    std::optional<nlohmann::json> json = engine.assets().LoadJson(popupPath);
    // A missing asset is no error: the popup then shows the fallback title, no body and the
    // default size.
    if (!json || !json->is_object()) return look;
    ReadText(*json, "title", look.title);
    ReadText(*json, "body", look.body);
    ReadSize(*json, look.size);
    return look;
}

void RegisterPopupTemplate(engine::Engine& engine, const std::string& className,
                           std::function<void(engine::GameObject& root, engine::GameObject& card)> fill) {
    const std::string path = "Popups/" + className;
    // The builder outlives this call, so it copies the path and fill; the engine is held by
    // reference and must live as long as the template.
    engine.RegisterTemplate(path, [&engine, path, fill](engine::GameObject& root) {
        root.SetActive(false);
        const PopupLook look = LoadPopupLook(engine, path);
        root.AddComponent<engine::UiRect>().Stretch();
        root.AddComponent<engine::UiGroup>();
        auto& animator = root.AddComponent<engine::Animator>();
        animator.Play("Open");
        auto& card = engine::CreateUiImage(root, "Card", {{0.5f, 0.5f}, look.size, {0, 20}}, look.color);
        card.cornerRadius = 30;
        card.outlineColor = look.outline;
        card.outlineThickness = 4;
        card.shadowColor = engine::Color::Rgb(0x000000, 0.5f);
        card.shadowOffset = {0, -10};
        // Ribbon and title scale with the card: at the default width of 440 they are 352 and 343.2
        // wide.
        auto& ribbon =
            engine::CreateUiImage(card.gameObject(), "Ribbon", {{0.5f, 1}, {look.size.x * 0.8f, 70}, {0, 26}},
                                  engine::Color::Rgb(0xe8506e));
        ribbon.cornerRadius = 22;
        ribbon.outlineColor = engine::Color::Rgb(0x8e1f3f);
        ribbon.outlineThickness = 3;
        auto& title = engine::CreateUiText(ribbon.gameObject(), "Title",
                                           {{0.5f, 0.5f}, {look.size.x * 0.78f, 60}}, look.title, 34);
        title.bold = true;
        title.outlineColor = engine::Color::Rgb(0x5a0f26);
        if (!look.body.empty()) {
            auto& body = engine::CreateUiText(
                card.gameObject(), "Body", {{0.5f, 0.5f}, {look.size.x - 60, 120}, {0, 10}}, look.body, 24);
            body.color = engine::Color::Rgb(0xe6e0ff);
        }
        // PopupAnimation looks up the card and the root's UiGroup when it is enabled, so both have
        // to be set up before the activation below.
        root.AddComponent<PopupAnimation>().card = card.gameObject().handle();
        if (fill) fill(root, card.gameObject());
        root.SetActive(true);
    });
}

}  // namespace Tavorin::Scripts::Popups
