#include "app/MapScreenshot.h"

#include <cstdio>
#include <iostream>

#include "app/GameScene.h"
#include "app/UiObjects.h"
#include "engine/render/ui/UiButton.h"
#include "tavorin/popups/MapScreen.h"
#include "engine/render/RenderBackend.h"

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

}  // namespace

bool OpenPopupStep(engine::Engine& e, const std::string& step) {
    if (e.HasTemplate(step)) {
        if (auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS) screen->OpenPopupObject(step, nullptr);
        return true;
    }
    engine::GameObject* menus = e.Find("CanvasGlobal");
    if (engine::GameObject* menu = menus && step.find('/') == std::string::npos ? menus->Find(step) : nullptr;
        menu && menu->GetComponent<engine::UiButton>() == nullptr) {
        menu->SetActive(true);
        return true;
    }
    for (const UiObject& object : VisibleUiObjects(e)) {
        auto* button = object.reachable ? object.object->GetComponent<engine::UiButton>() : nullptr;
        if (!button || !NamesObject(object, step)) continue;
        button->onClick.Raise();
        return true;
    }
    return false;
}

bool OpenPopupSteps(engine::Engine& e, const std::string& steps) {
    std::size_t from = 0;
    while (from <= steps.size()) {
        const std::size_t end = std::min(steps.find(';', from), steps.size());
        const std::string step = steps.substr(from, end - from);
        if (!step.empty()) {
            if (!OpenPopupStep(e, step)) return false;
            // Long enough for what the step opened to pop in.
            e.RunFrames(45);
        }
        from = end + 1;
    }
    return true;
}

int SaveScreenshot(engine::Engine& engine, const std::string& out, const std::string& dumpUi) {
    if (!engine.graphics().backend()->SavePng(out)) {
        std::cerr << "tavorin: cannot write " << out << '\n';
        return 1;
    }
    std::cout << "wrote " << out << '\n';
    if (dumpUi.empty()) return 0;
    std::string error;
    if (!WriteUiDump(engine, dumpUi, error)) {
        std::cerr << "tavorin: --dump-ui: " << error << '\n';
        return 1;
    }
    std::cout << "wrote " << dumpUi << '\n';
    return 0;
}

int RunMapScreenshot(const AppOptions& options, const std::string& out, const std::string& size, int frames,
                     const std::string& popup, const std::string& dumpUi) {
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 || width > 8192 ||
        height > 8192) {
        std::cerr << "tavorin: --size '" << size << "' is not WIDTHxHEIGHT (16 to 8192 pixels)\n";
        return 2;
    }
    AppOptions quiet = options;
    quiet.services = false;
    auto e = MakeEngine(quiet);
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
    e->LoadSceneNow("game");
    e->RunFrames(2);
    if (!popup.empty() && !OpenPopupSteps(*e, popup)) {
        std::cerr << "tavorin: --popup '" << popup << "' names no popup template, menu of CanvasGlobal nor button on screen\n";
        return 2;
    }
    e->RunFrames(std::max(1, frames));
    return SaveScreenshot(*e, out, dumpUi);
}

}  // namespace app
