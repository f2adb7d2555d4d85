#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// The advert managers of the run (the coordinator, the framework's ad manager with the banner and
// the life video, the interstitial, the continue video, the wheel's and the reward panel's videos
// and the pre-play offer's advert) and the house advert screen, each
// created with the first scene that holds them; a later scene's copies destroy themselves. Their
// unit identifiers and the test switch come from "Configs/Ads". Also gives the life shop of the
// scene its video button, the scene its continue offer manager, and the level start menu's play
// button the pre-play offer.
void PlaceAdverts(engine::Scene& scene);

// The pre-play offer's popup ("Popups/PrePlayRewardInnerPop") and its reward display.
void RegisterAdvertTemplates(engine::Engine& engine);

// The house network's settings ("network" of "Configs/Ads") for this run.
void ConfigureAdNetwork(engine::Engine& engine);

}  // namespace app
