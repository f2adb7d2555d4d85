/*
 * Gives each map test a new engine and builds a small level map in its scene. Order matters: a
 * test first picks an assets root if it needs one, then stores stars, then calls Build(), which
 * creates the camera, the buttons, the marker and the map and switches the map on last. The tests
 * then work through buttons, marker and camera, which are plain pointers into the scene that
 * engine_ owns.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Collider2D.h"
#include "engine/render/Camera.h"
#include "support/FreshStatics.h"
#include "zestora/core/CrosssceneData.h"
#include "zestora/map/LevelsMap.h"
#include "zestora/map/MapCamera.h"
#include "zestora/map/MapLevel.h"
#include "zestora/map/StoredMapProgressManager.h"
#include "zestora/map/WaypointsMover.h"

namespace map_test {

namespace Map = Zestora::Scripts::MapScripts;
using Zestora::Scripts::Core::CrosssceneData;

// A headless map of `count` buttons standing two units apart on a zig-zag, with the marker, the
// map camera and the idle effect template. Stars are stored before Build() decides the locks.
class MapFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive an engine, so they are cleared before the new one is made and again once
        // it has gone.
        testsupport::FreshStatics::Reset();
        engine_ = std::make_unique<engine::Engine>();
        engine_->RegisterTemplate("Templates/MapIdleEffect", [](engine::GameObject&) {});
    }
    void TearDown() override {
        // The engine goes first, so that anything its objects still write to statics while being
        // destroyed is wiped by the reset that follows.
        engine_.reset();
        testsupport::FreshStatics::Reset();
    }

    engine::Engine& Engine() { return *engine_; }
    // Starts over on an engine that reads its content from `root`.
    void UseAssetsRoot(const std::filesystem::path& root) {
        // The old engine and its scene are destroyed by this assignment, and the template
        // registered there goes with them, hence the second registration. Call this before
        // Build(), or buttons, marker and camera would point at dead objects.
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsRoot = root});
        engine_->RegisterTemplate("Templates/MapIdleEffect", [](engine::GameObject&) {});
    }
    // Writes only the stored value. On a map that is already built, LevelsMap::UpdateMapLevels()
    // has to follow before the buttons show the change.
    void Stars(int level, int stars) {
        engine_->prefs().SetInt(Map::StoredMapProgressManager::LevelKey(level), stars);
    }

    // Odd numbers stand at x = -1 and even ones at x = 1, with y twice the number: level 1 is at
    // (-1, 2) and level 2 at (1, 4).
    static engine::Vector2 PointOf(int number) {
        return {number % 2 ? -1.0f : 1.0f, static_cast<float>(number) * 2.0f};
    }

    // Builds the scene; the map refreshes itself as it is added.
    Map::LevelsMap& Build(int count = 10, Map::TranslationType translation = Map::TranslationType::Walk,
                          bool confirmation = true) {
        engine::Scene& scene = engine_->activeScene();
        engine::GameObject& cameraObject = scene.CreateObject("Camera");
        cameraObject.AddComponent<engine::Camera>().orthographicSize = 5;
        camera = &cameraObject.AddComponent<Map::MapCamera>();
        camera->Bounds = {-10, -10, 20, 60};
        engine::GameObject& root = scene.CreateObject("LevelsMap");
        // Filled in while inactive, so the map's first refresh sees its marker and camera.
        root.SetActive(false);
        // Numbers start at 1 but the vector at 0, so level n is buttons[n - 1].
        for (int n = 1; n <= count; ++n) buttons.push_back(&Button(root, n));
        engine::GameObject& markerObject = scene.CreateObject("Player", &root.transform());
        marker = &markerObject.AddComponent<Map::WaypointsMover>();
        marker->Speed = 4;
        // The waypoints follow level order, so waypoint i belongs to level i + 1. The pivots get
        // no offset of their own, which is why the marker's stops can be compared with PointOf().
        for (Map::MapLevel* b : buttons) marker->Path.Waypoints.push_back(b->PathPivot);
        auto& map = root.AddComponent<Map::LevelsMap>();
        map.WaypointsMover = marker->handle<Map::WaypointsMover>();
        map.MapCamera = camera->handle<Map::MapCamera>();
        map.TranslationType = translation;
        map.IsConfirmationEnabled = confirmation;
        root.SetActive(true);
        return map;
    }

    // Places the button by its number, gives it a circle of radius 0.5 to be tapped on, and fills
    // its object references with bare children. Those children draw nothing; tests only read
    // whether they are active.
    Map::MapLevel& Button(engine::GameObject& root, int number) {
        engine::Scene& scene = root.scene();
        engine::GameObject& o = scene.CreateObject("Level_" + std::to_string(number), &root.transform());
        const engine::Vector2 at = PointOf(number);
        o.transform().localPosition({at.x, at.y, 0});
        engine::Collider2D::Circle(o, 0.5f);
        auto& level = o.AddComponent<Map::MapLevel>();
        level.Number = number;
        auto child = [&scene, &o](const char* name) {
            return scene.CreateObject(name, &o.transform()).handle();
        };
        level.Lock = child("Lock");
        level.PathPivot = child("Pivot");
        level.StarsHoster = child("Stars");
        level.Star1 = child("Star1");
        level.Star2 = child("Star2");
        level.Star3 = child("Star3");
        level.SolidStarsHoster = child("Solid");
        level.SolidStars0 = child("Solid0");
        level.SolidStars1 = child("Solid1");
        level.SolidStars2 = child("Solid2");
        level.SolidStars3 = child("Solid3");
        level.boxSpriteRender = child("Box");
        level.box1 = child("box1");
        level.box2 = child("box2");
        level.box3 = child("box3");
        return level;
    }

    [[nodiscard]] engine::Vector2 MarkerAt() const { return marker->transform().position().xy(); }
    // Looks at the object's own flag and not at its parents, so a star can count as shown while
    // its hoster is switched off. An unset reference counts as hidden.
    [[nodiscard]] static bool Shown(const Map::MapLevel::ObjectRef& ref) { return ref && ref->activeSelf(); }
    [[nodiscard]] int IdleEffects() {
        int count = 0;
        engine_->activeScene().ForEachObject([&count](engine::GameObject& o) {
            if (o.tag() == Map::MapLevel::kIdleEffectTag && !o.destroyed()) ++count;
        });
        return count;
    }

    std::unique_ptr<engine::Engine> engine_;
    std::vector<Map::MapLevel*> buttons;
    Map::WaypointsMover* marker = nullptr;
    Map::MapCamera* camera = nullptr;
};

}  // namespace map_test
