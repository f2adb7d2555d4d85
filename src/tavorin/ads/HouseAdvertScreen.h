#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RunStatics.h"

namespace engine {
class GameObject;
class Scene;
class UiImage;
class UiText;
class LocalAdNetwork;
struct HouseAdvertPlayback;
}  // namespace engine

namespace Tavorin::Scripts::Ads {

// Draws the desktop build's house adverts over everything: the full-screen "video" with its
// countdown, close button and reward note, and the banner strip at the bottom of the map. It only
// shows what the local ad network says is on screen, and hands it the viewer's close.
class HouseAdvertScreen : public engine::Component {
public:
    using ObjectRef = engine::Handle<engine::GameObject>;

    ObjectRef advert, closeButton, rewardNote, banner, countdownBack;
    engine::Handle<engine::UiText> tag, countdown, closeHint;
    engine::Handle<engine::UiImage> progress, countdownRing;
    std::vector<ObjectRef> sweets;

    void Awake() override;
    void Update() override;
    // The viewer pressed the close button.
    void CloseClicked();

    // The banner strip's height on screen now (0 when none is shown), for layouts that keep
    // their buttons above it.
    [[nodiscard]] static float BannerHeight();

private:
    [[nodiscard]] engine::LocalAdNetwork* Network() const;
    void ShowAdvert(const engine::HouseAdvertPlayback* playing);
    void ShowBanner(engine::LocalAdNetwork* network);

    static inline HouseAdvertScreen* shown_ = nullptr;
    engine::InstanceSlot<HouseAdvertScreen> slot_{shown_, this};
    float bannerHeight_ = 0;
    int shownSeconds_ = -1;

    static inline const engine::RunStatics::Hook statics_{"HouseAdvertScreen", shown_};
};

// The screen's canvas in `scene`, moved to the objects that survive scene loads; a scene that
// builds it again gets the one already there.
void BuildHouseAdvertScreen(engine::Scene& scene);

}  // namespace Tavorin::Scripts::Ads
