#include "app/MapScreenshot.h"

#include <cstdio>
#include <iostream>

#include "app/GameScene.h"
#include "engine/render/ui/UiButton.h"
#include "tavorin/popups/MapScreen.h"
#include "engine/render/RenderBackend.h"
#include "zestora/core/IBonusSpin.h"

namespace app {
namespace {

// A copy of the stored preferences in memory, so the picture can never write to the store.
void CopyStoredPrefs(const std::filesystem::path& dataDir, engine::Prefs& into) {
    const std::optional<nlohmann::json> stored = engine::Prefs::DumpReadOnly(PrefsFile(dataDir));
    if (!stored) return;
    for (const auto& [key, entry] : stored->items()) {
        const nlohmann::json& value = entry["value"];
        const std::string type = entry.value("type", "");
        if (type == "int" && value.is_number_integer()) into.SetInt(key, value.get<int>());
        if (type == "float" && value.is_number()) into.SetFloat(key, value.get<float>());
        if (type == "string" && value.is_string()) into.SetString(key, value.get<std::string>());
    }
}

// The button at `path`: the first object of the scene with the path's first name, then its child path.
engine::UiButton* FindButton(engine::Engine& e, const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* object = e.activeScene().Find(path.substr(0, slash));
    if (object && slash != std::string::npos) object = object->Find(path.substr(slash + 1));
    return object ? object->GetComponent<engine::UiButton>() : nullptr;
}

}  // namespace

int RunMapScreenshot(const AppOptions& options, const std::string& out, const std::string& size, int frames,
                     const std::string& popupName, const std::string& tap) {
    // A bare class name stands for its popup path.
    const std::string popup =
        popupName.empty() || popupName.find('/') != std::string::npos ? popupName : "Popups/" + popupName;
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 || width > 8192 ||
        height > 8192) {
        std::cerr << "tavorin: --size '" << size << "' is not WIDTHxHEIGHT (16 to 8192 pixels)\n";
        return 2;
    }
    auto e = MakeEngine(options);
    auto prefs = engine::Prefs::InMemory();
    CopyStoredPrefs(ResolveDataDir(options.dataDir), *prefs);
    // A player who never started a level would be taken into level 1; the picture shows the map
    // that player comes back to.
    if (prefs->GetInt("OpenLevel", 0) == 0) prefs->SetInt("OpenLevel", 1);
    e->SetPrefs(std::move(prefs));
    auto backend = engine::MakeOffscreenBackend(width, height);
    if (!backend) {
        std::cerr << "tavorin: cannot create the offscreen renderer\n";
        return 1;
    }
    e->graphics().SetBackend(std::move(backend));
    e->input().Resize({static_cast<float>(width), static_cast<float>(height)});
    RegisterGame(*e, 0);
    // The daily wheel is a panel of the map shown in place rather than a popup template.
    const bool wheel = popupName == "BonusSpinPanel";
    if (!popup.empty() && !wheel && !e->HasTemplate(popup)) {
        std::cerr << "tavorin: --popup '" << popup << "' names no popup template\n";
        return 2;
    }
    e->LoadSceneNow("game");
    e->RunFrames(2);
    if (wheel) {
        if (auto* spin = Zestora::Scripts::Core::IBonusSpin::instance) spin->ShowPanel();
    } else if (!popup.empty()) {
        if (auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS) screen->OpenPopupObject(popup, nullptr);
    }
    if (!tap.empty()) {
        e->RunFrames(popup.empty() ? 1 : 30);
        engine::UiButton* button = FindButton(*e, tap);
        if (!button) {
            std::cerr << "tavorin: --tap '" << tap << "' names no button on the screen\n";
            return 2;
        }
        button->OnClick();
    }
    e->RunFrames(std::max(1, frames));
    if (!e->graphics().backend()->SavePng(out)) {
        std::cerr << "tavorin: cannot write " << out << '\n';
        return 1;
    }
    std::cout << "wrote " << out << '\n';
    return 0;
}

}  // namespace app
