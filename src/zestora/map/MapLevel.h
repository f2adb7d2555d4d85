#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace Zestora::Scripts::MapScripts {

enum class StarsType : std::int32_t { Separated = 0, Solid = 1 };

// One level button of the map: its stars, its lock, the level-chest marker, and the taps on it.
class MapLevel : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    // Tag of the circle effect that marks the marker's level; one exists at a time.
    static constexpr const char* kIdleEffectTag = "MapIdleEffect";

    int Number = 0;
    bool IsLocked = false;
    int StarsCount = 0;
    ObjectRef Lock;
    // Where the marker stands for this level; also the level's waypoint on the path.
    ObjectRef PathPivot;
    // When not empty, reaching the level loads this scene.
    std::string SceneName;
    ObjectRef StarsHoster, Star1, Star2, Star3;
    ObjectRef SolidStarsHoster, SolidStars0, SolidStars1, SolidStars2, SolidStars3;
    // Template path of the circle effect.
    std::string idleEffect = "Templates/MapIdleEffect";
    // The chest marker, with its three pictures as children; only the chosen one is shown.
    ObjectRef boxSpriteRender, box1, box2, box3;
    float OverScale = 1.05f;
    float ClickScale = 0.95f;

    void UpdateState(int starsCount, bool isLocked);
    void UpdateStars(int starsCount);
    void UpdateStarsType(StarsType type);
    // Moves the single idle circle effect of the scene onto this button.
    void SetEffect();
    // The chest picture this level shows (1, 2, 3), 0 for none.
    [[nodiscard]] int BoxPicture() const { return boxPicture_; }
    [[nodiscard]] engine::Vector3 ScaleAtCreation() const { return scaleAtCreation_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowChestMarker(bool show);
    void ChooseBoxPicture();
    void Scale(float factor);
    void ResetScale();
    [[nodiscard]] bool PointerOver() const;

    engine::Vector3 scaleAtCreation_{1, 1, 1};
    bool isScaled_ = false;
    bool hovered_ = false;
    bool pressedHere_ = false;
    int boxPicture_ = 0;
};

}  // namespace Zestora::Scripts::MapScripts
