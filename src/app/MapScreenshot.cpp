#include "app/MapScreenshot.h"

#include <cstdio>
#include <iostream>

#include "app/GameScene.h"
#include "tavorin/popups/MapScreen.h"
#include "engine/core/NearestName.h"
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

// The popup's path from its path ("Popups/SetttingPanelPop") or its class name ("SetttingPanelPop").
// Otherwise false, with the valid names on stderr.
bool FindPopup(engine::Engine& e, const std::string& name, std::string& path) {
    constexpr std::string_view kFolder = "Popups/";
    for (const std::string& candidate : {name, std::string(kFolder) + name}) {
        if (candidate.rfind(kFolder, 0) == 0 && e.HasTemplate(candidate)) {
            path = candidate;
            return true;
        }
    }
    std::vector<std::string> names;
    for (const std::string& known : e.TemplatePaths(kFolder)) names.push_back(known.substr(kFolder.size()));
    const std::string bare = name.rfind(kFolder, 0) == 0 ? name.substr(kFolder.size()) : name;
    std::cerr << "tavorin: --popup '" << name << "' names no popup" << engine::DidYouMean(bare, names)
              << "\nvalid popups (a class name, or its path " << kFolder << "<name>):";
    for (const std::string& known : names) std::cerr << ' ' << known;
    std::cerr << '\n';
    return false;
}

}  // namespace

int RunMapScreenshot(const AppOptions& options, const std::string& out, const std::string& size, int frames,
                     const std::string& popup) {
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
    std::string popupPath;
    if (!popup.empty() && !FindPopup(*e, popup, popupPath)) return 2;
    e->LoadSceneNow("game");
    e->RunFrames(2);
    if (!popup.empty()) {
        if (auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS) screen->OpenPopupObject(popupPath, nullptr);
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
