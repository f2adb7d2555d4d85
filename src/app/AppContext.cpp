#include "app/AppContext.h"

#include "app/AdvertPlacements.h"
#include "engine/core/RunStatics.h"
#include "engine/log/Log.h"

namespace app {

std::filesystem::path ResolveDataDir(const std::filesystem::path& given) {
    return given.empty() ? engine::Prefs::DefaultDataDir("tavorin") : given;
}

std::filesystem::path PrefsFile(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.sqlite";
}

std::unique_ptr<engine::Engine> MakeEngine(const AppOptions& options) {
    // Every run starts from the statics of a fresh process.
    engine::RunStatics::ResetAll();
    std::filesystem::path dir = ResolveDataDir(options.dataDir);
    engine::LogToConsole(options.logConsole);
    engine::LogToFile(dir / "tavorin.log");
    auto e = std::make_unique<engine::Engine>(
        engine::EngineOptions{.realTime = options.realTime, .seed = options.seed});
    e->SetPrefs(engine::Prefs::Open(PrefsFile(dir)));
    if (options.services) {
        e->services().Configure(engine::ServiceSettings::Load(e->assets(), dir));
    } else {
        // Nothing on disk and no address; the desktop store still knows its prices.
        engine::ServiceSettings local;
        local.storeProducts = engine::ServiceSettings::Load(e->assets(), {}).storeProducts;
        e->services().Configure(std::move(local));
    }
    ConfigureAdNetwork(*e);
    return e;
}

}  // namespace app
