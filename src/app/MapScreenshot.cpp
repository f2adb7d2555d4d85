#include "app/MapScreenshot.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/GameScene.h"
#include "app/PersistentServices.h"
#include "app/UiObjects.h"
#include "engine/core/NearestName.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ui/UiButton.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "tavorin/popups/MapScreen.h"
#include "tavorin/popups/PrePlayRewardInnerPop.h"
#include "zestora/adsevents/AdsManager.h"
#include "zestora/core/IBonusSpin.h"
#include "zestora/core/PrefKeys.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/menus/DailyMenuManager.h"
#include "zestora/system/DateTimeText.h"
#include "zestora/system/ServerTime.h"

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

// The level of a map button's name ("Level_12"), 0 when the name is no level of the map.
int MapLevelNamed(const std::string& step) {
    constexpr std::string_view kPrefix = "Level_";
    if (step.rfind(kPrefix, 0) != 0 || step.size() == kPrefix.size()) return 0;
    if (step.find_first_not_of("0123456789", kPrefix.size()) != std::string::npos) return 0;
    const int level = std::atoi(step.c_str() + kPrefix.size());
    return Zestora::Scripts::MapScripts::LevelsMap::GetLevel(level) ? level : 0;
}

// A press and a release of the mouse on the button of `level`, once the map-entry sequence is
// past (its end would open a start menu over what the tap opens). False when it is out of view.
bool TapMapLevel(engine::Engine& e, int level) {
    e.RunSeconds(1.0);
    const auto* button = Zestora::Scripts::MapScripts::LevelsMap::GetLevel(level);
    const engine::Camera* camera = e.graphics().mainCamera;
    if (!button || !camera) return false;
    const engine::Vector2 at = camera->WorldToScreenPoint(button->transform().position().xy());
    const engine::Vector2 screen = e.input().screenSize();
    if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return false;
    e.input().PointerDown(at);
    e.RunFrames(1);
    e.input().PointerUp(at);
    e.RunFrames(1);
    return true;
}

// One step of --popup: the daily wheel, a popup template opened on the map screen (a bare class
// name stands for its popup path), one of the level menus (the life shop, say) as the map opens
// it, a level button of the map tapped (Level_12), or a button on screen (name or child path)
// pressed.
bool OpenOneStep(engine::Engine& e, const std::string& step) {
    if (const int level = MapLevelNamed(step); level > 0) return TapMapLevel(e, level);
    // The daily wheel is a panel of the map shown in place rather than a popup template.
    if (step == "BonusSpinPanel") {
        auto* spin = Zestora::Scripts::Core::IBonusSpin::instance;
        if (spin) spin->ShowPanel();
        return spin != nullptr;
    }
    for (const std::string& path : {step, "Popups/" + step}) {
        if (!e.HasTemplate(path)) continue;
        auto* screen = Tavorin::Scripts::Popups::MapScreen::THIS;
        // The pre-play offer is opened counting down, as the play button opens it.
        if (screen)
            screen->OpenPopupObject(path, [](engine::GameObject& opened) {
                if (auto* offer = opened.GetComponent<Tavorin::Scripts::Popups::PrePlayRewardInnerPop>())
                    offer->InitPanel();
            });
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

// A house advert loaded (asked again while the network has no fill) and shown straight from the
// network, `seconds` into its play.
bool PlayAdvert(engine::Engine& e, const std::string& advert, double seconds) {
    engine::AdNetwork& network = e.services().ads();
    const auto* manager = Zestora::Scripts::AdsEvents::AdsManager::THIS;
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto ad = advert == "rewarded" ? network.CreateRewardedAd("house-7318/9001")
                                       : network.CreateInterstitialAd("house-7318/2005");
        bool failed = false;
        ad->OnAdFailedToLoad.Add([&failed](const engine::AdError&) { failed = true; });
        ad->LoadAd(engine::AdRequest::ForTestDevice(manager ? manager->testDeviceId : ""));
        if (!e.RunUntil([&] { return ad->IsLoaded() || failed; }, 600) || failed) continue;
        ad->Show();
        e.RunSeconds(seconds);
        return dynamic_cast<engine::LocalAdNetwork&>(network).playing() != nullptr;
    }
    return false;
}

// The remote configuration allows adverts, so the map requests its banner; true once it shows.
bool ShowBanner(engine::Engine& e) {
    const auto* network = dynamic_cast<engine::LocalAdNetwork*>(&e.services().ads());
    return network && e.RunUntil([network] { return network->shownBanner() != nullptr; }, 900);
}

bool StageAdvert(engine::Engine& e, const std::string& advert) {
    return advert == "banner" ? ShowBanner(e) : PlayAdvert(e, advert, advert == "rewarded" ? 4.2 : 1.2);
}

void AllowAdverts(engine::Engine& e) {
    engine::ServiceSettings settings;
    settings.remoteConfigUrl = "file://" + (e.assets().root() / "Dev/remote-config-ads-on.json").string();
    e.services().Configure(settings);
}

// Tells on stderr that `name` opens nothing, with the valid popup names.
void ListPopups(engine::Engine& e, const std::string& name) {
    constexpr std::string_view kFolder = "Popups/";
    std::vector<std::string> names;
    for (const std::string& known : e.TemplatePaths(kFolder)) names.push_back(known.substr(kFolder.size()));
    const std::string bare = name.rfind(kFolder, 0) == 0 ? name.substr(kFolder.size()) : name;
    std::cerr << "tavorin: --popup '" << name << "' names no popup" << engine::DidYouMean(bare, names)
              << "\nvalid popups (a class name, or its path " << kFolder
              << "<name>; also BonusSpinPanel and the menus of CanvasGlobal such as LiveShop):";
    for (const std::string& known : names) std::cerr << ' ' << known;
    std::cerr << '\n';
}

}  // namespace

bool OpenPopupSteps(engine::Engine& e, const std::string& steps) {
    std::size_t from = 0;
    while (from <= steps.size()) {
        const std::size_t end = std::min(steps.find(';', from), steps.size());
        const std::string step = steps.substr(from, end - from);
        if (!step.empty()) {
            if (!OpenOneStep(e, step)) return false;
            // Long enough for what the step opened to pop in.
            e.RunFrames(45);
        }
        from = end + 1;
    }
    return true;
}

// The button at `path`: the first object of the scene with the path's first name, then its child path.
engine::UiButton* FindButton(engine::Engine& e, const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* object = e.activeScene().Find(path.substr(0, slash));
    if (object && slash != std::string::npos) object = object->Find(path.substr(slash + 1));
    return object ? object->GetComponent<engine::UiButton>() : nullptr;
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
                     const MapShot& shot) {
    const std::string& popup = shot.popup;
    const std::string& advert = shot.advert;
    if (!advert.empty() && advert != "rewarded" && advert != "interstitial" && advert != "banner") {
        std::cerr << "tavorin: --advert '" << advert << "' is not rewarded, interstitial or banner\n";
        return 2;
    }
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 ||
        width > 8192 || height > 8192) {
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
    if (prefs->GetInt(Zestora::Scripts::Core::PrefKeys::OpenLevel, 0) == 0)
        prefs->SetInt(Zestora::Scripts::Core::PrefKeys::OpenLevel, 1);
    // The daily reward is pictured by its name alone; any other picture shows today's taken.
    if (popup != "Daily")
        prefs->SetString(Zestora::Scripts::Menus::DailyMenuManager::kDateRewardKey,
                         Zestora::Scripts::System::DateTimeText::Format(
                             Zestora::Scripts::System::ServerTime::DeviceNow()));
    e->SetPrefs(std::move(prefs));
    if (advert == "banner") AllowAdverts(*e);
    auto backend = engine::MakeOffscreenBackend(width, height);
    if (!backend) {
        std::cerr << "tavorin: cannot create the offscreen renderer\n";
        return 1;
    }
    e->graphics().SetBackend(std::move(backend));
    e->input().Resize({static_cast<float>(width), static_cast<float>(height)});
    RegisterGame(*e, {});
    e->LoadSceneNow("game");
    if (advert == "banner") PlacePersistentServices(e->activeScene());
    e->RunFrames(2);
    if (!popup.empty() && !OpenPopupSteps(*e, popup)) {
        ListPopups(*e, popup);
        return 2;
    }
    if (!shot.tap.empty()) {
        e->RunFrames(popup.empty() ? 1 : 30);
        engine::UiButton* button = FindButton(*e, shot.tap);
        if (!button) {
            std::cerr << "tavorin: --tap '" << shot.tap << "' names no button on the screen\n";
            return 2;
        }
        button->OnClick();
    }
    if (!advert.empty() && !StageAdvert(*e, advert)) {
        std::cerr << "tavorin: the " << advert << " advert did not show (see the log)\n";
        return 1;
    }
    e->RunFrames(std::max(1, frames));
    return SaveScreenshot(*e, out, shot.dumpUi);
}

}  // namespace app
